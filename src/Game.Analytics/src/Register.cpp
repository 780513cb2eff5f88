/*
 * Registers the analytics installer under the library's name, which makes the module available
 * through the program's registry.
 */
#include <Game.Analytics/GameAnalyticsInstaller.h>
#include <Game.Analytics/Library.h>

namespace Game::Analytics {

void RegisterLibrary(Brisendo::Core::Registry& registry) {
    Brisendo::Core::LibraryRegistration library = registry.Library(JETFALL_LIBRARY_NAME);
    library.Installer<GameAnalyticsInstaller>();
}

}  // namespace Game::Analytics
