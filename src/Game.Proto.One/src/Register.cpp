#include <Game.Proto.One/Library.h>

namespace Game::Proto::One {

void RegisterLibrary(Brisendo::Core::Registry& registry) {
    // Views only: nothing to install, configure or save.
    registry.Library(JETFALL_LIBRARY_NAME);
}

}  // namespace Game::Proto::One
