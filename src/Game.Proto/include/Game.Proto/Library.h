#pragma once

// Game.Proto: the triple-jump variant, played in the scene "Game". The running character jumps three
// times, each tap rated against a mark: the first mark stands on the street, the next two ride on the
// landing spots that the earlier jumps earned; the third jump carries it over the building, where the
// flight down through the floors is the played variant's (One::TheGuy). Each rated jump adds a third
// of its quality to the jetpack's tank.
//
// Entry points: CharacterController (the run's state machine, CharState), the marks PerfectJumpMarker,
// PerfectJumpCircleMarker and PerfectMark (JumpMarks.h), PerfectJumpTarget (a springboard), the fail
// objects FailPlane, FailJumpMarker and FailTimer (FailObjects.h), the animation-state handlers
// JumpPrepare, JumpToTarget, JumpToTargetInterrupted, JumpOverState, JumpOverBehaviour, FailState,
// FallEarlyState and FallState (JumpStates.h), and this variant's views JetpackBoosterIndicator and
// UpgradeButtons. Builds on: Game.Proto.One (the falling body), Game.Proto.Shared (signals, balance,
// booster, tutorial), Brisendo.Sounds (the character's voice), Tween.
//
// RegisterLibrary opens the library in the program's registry; it has no module of its own: its views
// live in the gameplay scene and reach the gameplay module's services by injection.

#include <Brisendo.Core/Registry.h>

namespace Game::Proto {

void RegisterLibrary(Brisendo::Core::Registry& registry);

}  // namespace Game::Proto
