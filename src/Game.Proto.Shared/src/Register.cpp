/*
 * Announces this library to the core registry: its installer, ProtoConfig as a configurable
 * object, and PlayerStatsData as the save record "PlayerStats".
 */
#include <Brisendo.Configs/AutoConfigurable.h>
#include <Brisendo.Saves/SaveRecord.h>
#include <Game.Proto.Shared/Library.h>
#include <Game.Proto.Shared/PlayerStatsData.h>
#include <Game.Proto.Shared/ProtoConfig.h>
#include <Game.Proto.Shared/ProtoSharedInstaller.h>

namespace Game::Proto::Shared {

void RegisterLibrary(Brisendo::Core::Registry& registry) {
    Brisendo::Core::LibraryRegistration library = registry.Library(JETFALL_LIBRARY_NAME);
    library.Installer<ProtoSharedInstaller>();
    Brisendo::Configs::AutoConfigurable<ProtoConfig>(library);
    Brisendo::Saves::SaveRecord<PlayerStatsData>(library, "PlayerStats");
}

}  // namespace Game::Proto::Shared
