#pragma once

#include <Inject/Signal.h>

namespace Game::Flow {

// Dispatched when the splash goes: at the end of the start-up sequence and at every restart.
class GameStarted : public Inject::Signal<> {};
// Dispatched one frame after a gameplay scene has started.
class GameSceneLoaded : public Inject::Signal<> {};
// Asked for by the results window: the gameplay scene is replaced by a fresh one.
class RestartGame : public Inject::Signal<> {};

}  // namespace Game::Flow
