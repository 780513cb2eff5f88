/*
 * Registers SavesInstaller under the entry that the given registry returns for this library's
 * name.
 */
#include <Brisendo.Saves/Library.h>
#include <Brisendo.Saves/SavesInstaller.h>

namespace Brisendo::Saves {

void RegisterLibrary(Core::Registry& registry) {
    Core::LibraryRegistration library = registry.Library(JETFALL_LIBRARY_NAME);
    library.Installer<SavesInstaller>();
}

}  // namespace Brisendo::Saves
