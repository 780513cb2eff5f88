#pragma once

// Game.Flow: the start-up and restart command sequences, scene switching and the splash.
//
// Entry points: GameFlowInstaller (the module: binds the sequences to StartApp and RestartGame),
// GameStartedAwaiter (run something once the game has started), the flow signals (Signals.h),
// GameSceneConfig (which gameplay scene to load), the loader scenes' objects (LoaderScenes.h,
// Splash.h). Builds on: Brisendo.Core, Brisendo.Configs, Brisendo.Saves, AsyncTools, Engine, Inject.
//
// RegisterLibrary registers the library's parts (its module, configuration classes, records...) in
// the program's registry; the program's list of libraries calls it in the module order.

#include <Brisendo.Core/Registry.h>

namespace Game::Flow {

void RegisterLibrary(Brisendo::Core::Registry& registry);

}  // namespace Game::Flow
