/*
 * Enters the wallet in the program's registry: its installer, and its save data under the record
 * name "Wallet", which existing saves depend on.
 */
#include <Brisendo.Saves/SaveRecord.h>
#include <Brisendo.Wallet/Library.h>
#include <Brisendo.Wallet/WalletInstaller.h>
#include <Brisendo.Wallet/WalletSaveData.h>

namespace Brisendo::Wallet {

void RegisterLibrary(Core::Registry& registry) {
    Core::LibraryRegistration library = registry.Library(JETFALL_LIBRARY_NAME);
    library.Installer<WalletInstaller>();
    Saves::SaveRecord<WalletSaveData>(library, "Wallet");
}

}  // namespace Brisendo::Wallet
