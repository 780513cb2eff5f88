#pragma once

// Game.Proto.Shared: what both gameplay variants share: the gameplay module and its signals, the
// balance formulas, upgrade prices, floor hardness and rewards, the player's stats, the jetpack
// booster and its views, the floors of the building and the tutorial.
//
// Entry points: ProtoSharedInstaller (the module), the game signals (GameSignals.h), IGameBalance,
// IConstProvider and ProtoConfig (the tunable constants), IUpgradesCostProvider,
// IFloorHardnessProvider, IRewardProvider, PlayerStats with PlayerStatsData (the "PlayerStats"
// record), GameSounds (the theme and the floor sounds), JetpackBooster with JetpackBoosterIndicator, TapToBoost and BoosterSwitcher; Floor and
// UnbreakableFloor with BrokenRoofCreator, IFloorProvider (FloorProvider) and FloorsDestroyedCounter;
// the scene markers FailPlane, PerfectJumpMarker and DetectCollisions (SceneMarkers.h);
// TutorialTriggerView with ITutorial (Tutorial). Builds on: the Brisendo libraries below it,
// Game.Flow, AsyncTools, Tween; haptics through Brisendo.Sounds' IVibrations.
//
// The run on screen: IGameStatisticsCollector (GameStatisticsCollector, GameResults), StartGameWindow,
// InGameWindow, ResultsWindow with ResultWindowOptions and CollectButton, LevelFader, and the
// commands that open and close them (RunWindowCommands.h); windows through Brisendo.Ui.
//
// Buying levels between runs: PlayerUpgrader (with coins, or for a rewarded video through
// AdUpgradersProvider, one video at a time), and the start screen's UpgradeButton views with their
// group, UpgradeButtons.
//
// RegisterLibrary registers the library's parts (its module, configuration classes, records...) in
// the program's registry; the program's list of libraries calls it in the module order.

#include <Brisendo.Core/Registry.h>

namespace Game::Proto::Shared {

void RegisterLibrary(Brisendo::Core::Registry& registry);

}  // namespace Game::Proto::Shared
