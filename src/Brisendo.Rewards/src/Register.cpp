/*
 * Announces this library to a registry: first the library under its name, then, through the
 * returned registration, the installer that binds its services, the converter for currency rewards
 * and the saved record "Rewarder".
 */
#include <Brisendo.Rewards/CurrencyRewardDataConverter.h>
#include <Brisendo.Rewards/Library.h>
#include <Brisendo.Rewards/RegisterRewardDataConverter.h>
#include <Brisendo.Rewards/RewarderSaveData.h>
#include <Brisendo.Rewards/RewardsInstaller.h>
#include <Brisendo.Saves/SaveRecord.h>

namespace Brisendo::Rewards {

void RegisterLibrary(Core::Registry& registry) {
    Core::LibraryRegistration library = registry.Library(JETFALL_LIBRARY_NAME);
    library.Installer<RewardsInstaller>();
    RegisterRewardDataConverter<CurrencyRewardDataConverter>(library);
    Saves::SaveRecord<RewarderSaveData>(library, "Rewarder");
}

}  // namespace Brisendo::Rewards
