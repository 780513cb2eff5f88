#include <Game.Proto/Library.h>

namespace Game::Proto {

void RegisterLibrary(Brisendo::Core::Registry& registry) {
    // Views only: nothing to install, configure or save.
    registry.Library(JETFALL_LIBRARY_NAME);
}

}  // namespace Game::Proto
