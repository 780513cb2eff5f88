#include <Brisendo.Advertising/Library.h>
#include <Brisendo.Analytics/Library.h>
#include <Brisendo.Configs/Library.h>
#include <Brisendo.Core/Library.h>
#include <Brisendo.DebugPanel/Library.h>
#include <Brisendo.Rewards/Library.h>
#include <Brisendo.Saves/Library.h>
#include <Brisendo.Ui/Library.h>
#include <Brisendo.Wallet/Library.h>
#include <Game.Analytics/Library.h>
#include <Game.Flow/Library.h>
#include <Game.Proto.One/Library.h>
#include <Game.Proto.Shared/Library.h>
#include <Game.Proto/Library.h>
#include <Jetfall.Libraries/Libraries.h>

namespace Jetfall {

// One line per library, in the order of the module table ("Brisendo.Core", "Brisendo.Configs",
// "Brisendo.Analytics", "Brisendo.Saves", "Game.Flow", "Brisendo.Ui", "Brisendo.Wallet",
// "Core.Advertising", "Brisendo.Rewards", "Game.Proto.Shared", then the ad provider, the four
// analytics platforms, "Brisendo.DebugPanel", "Game.Analytics"). An installer that stands apart from
// the rest of its library in that table gets a line of its own (registry.PlaceInstaller) at its place,
// after its library's line. Libraries not written yet have no line.
void RegisterLibraries(Brisendo::Core::Registry& registry) {
    Brisendo::Core::RegisterLibrary(registry);
    Brisendo::Configs::RegisterLibrary(registry);
    Brisendo::Analytics::RegisterLibrary(registry);
    Brisendo::Saves::RegisterLibrary(registry);
    Game::Flow::RegisterLibrary(registry);
    Brisendo::Ui::RegisterLibrary(registry);
    Brisendo::Wallet::RegisterLibrary(registry);
    Brisendo::Advertising::RegisterLibrary(registry);
    Brisendo::Rewards::RegisterLibrary(registry);
    Game::Proto::Shared::RegisterLibrary(registry);
    Game::Proto::One::RegisterLibrary(registry);
    Game::Proto::RegisterLibrary(registry);
    registry.PlaceInstaller("Brisendo.Advertising", "ApplovinMaxAdsInstaller");
    Brisendo::Analytics::PlacePlatformInstallers(registry);
    Brisendo::DebugPanel::RegisterLibrary(registry);
    Game::Analytics::RegisterLibrary(registry);
    registry.PlaceInstaller("Brisendo.Advertising", "FakeAdInstaller");
}

std::shared_ptr<Brisendo::Core::Registry> ShippedLibraries() {
    auto registry = std::make_shared<Brisendo::Core::Registry>();
    RegisterLibraries(*registry);
    return registry;
}

}  // namespace Jetfall
