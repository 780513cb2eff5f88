/*
 * Opens the library in the registry, then adds its installer and GameSceneConfig as a configurable
 * type to that same registration.
 */
#include <Brisendo.Configs/AutoConfigurable.h>
#include <Game.Flow/GameFlowInstaller.h>
#include <Game.Flow/GameSceneConfig.h>
#include <Game.Flow/Library.h>

namespace Game::Flow {

void RegisterLibrary(Brisendo::Core::Registry& registry) {
    Brisendo::Core::LibraryRegistration library = registry.Library(JETFALL_LIBRARY_NAME);
    library.Installer<GameFlowInstaller>();
    Brisendo::Configs::AutoConfigurable<GameSceneConfig>(library);
}

}  // namespace Game::Flow
