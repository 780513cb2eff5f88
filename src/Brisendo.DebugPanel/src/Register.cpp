/*
 * Registers the module's installer in the program's registry, under the library name that
 * JETFALL_LIBRARY_NAME supplies.
 */
#include <Brisendo.Core/Registry.h>
#include <Brisendo.DebugPanel/DebugPanelInstaller.h>
#include <Brisendo.DebugPanel/Library.h>

namespace Brisendo::DebugPanel {

void RegisterLibrary(Core::Registry& registry) {
    Core::LibraryRegistration library = registry.Library(JETFALL_LIBRARY_NAME);
    library.Installer<DebugPanelInstaller>();
}

}  // namespace Brisendo::DebugPanel
