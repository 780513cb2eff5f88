#pragma once

// Game.Analytics: the game's events as the analytics dashboards know them. Two routers listen to the
// game's signals and report through the analytics hub (IAnalytics): GameAnalyticsEventRouter the run
// funnel (start, jumps, jetpack use, upgrades, game over, reward collection) and the time in game,
// AdsAnalyticsEventRouter the ad funnel (requested, started, watched).
//
// Entry points: GameAnalyticsInstaller (the module "Game.Analytics", installed last so that its
// routers hear StartGame after the statistics collector has counted the run), the two routers and
// Parameters, the builder of an event's parameters. Builds on: Brisendo.Analytics, Game.Proto.Shared,
// Brisendo.Advertising, Tween (the real-time timer).
//
// RegisterLibrary registers the module in the program's registry; the program's list of libraries
// calls it in the module order.

#include <Brisendo.Core/Registry.h>

namespace Game::Analytics {

void RegisterLibrary(Brisendo::Core::Registry& registry);

}  // namespace Game::Analytics
