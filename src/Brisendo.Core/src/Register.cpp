/*
 * Registers this library and its CoreInstaller; a second call on one registry throws.
 */
#include <Brisendo.Core/CoreInstaller.h>
#include <Brisendo.Core/Library.h>

namespace Brisendo::Core {

void RegisterLibrary(Core::Registry& registry) {
    Core::LibraryRegistration library = registry.Library(JETFALL_LIBRARY_NAME);
    library.Installer<CoreInstaller>();
}

}  // namespace Brisendo::Core
