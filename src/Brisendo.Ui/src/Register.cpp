/*
 * Adds UiInstaller to the registry's entry for the library named by JETFALL_LIBRARY_NAME.
 */
#include <Brisendo.Ui/Library.h>
#include <Brisendo.Ui/UiInstaller.h>

namespace Brisendo::Ui {

void RegisterLibrary(Core::Registry& registry) {
    Core::LibraryRegistration library = registry.Library(JETFALL_LIBRARY_NAME);
    library.Installer<UiInstaller>();
}

}  // namespace Brisendo::Ui
