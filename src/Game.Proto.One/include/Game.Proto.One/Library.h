#pragma once

// Game.Proto.One: the played variant's run. The character stands on the roof, runs towards the edge
// on StartGame, jumps at the player's tap (rated against the jump mark), bounces off the springboard to
// its peak and falls through the floors on its jetpack until a floor holds.
//
// Entry points: CharacterController (the run's state machine, CharState), TheGuy (the falling body:
// booster, floor breaking, Stop), the animation-state behaviours JumpToSpringboard, JumpOverState,
// FlipState, JumpOverBehaviour and FallState (JumpStates.h), PerfectJumpTarget (the springboard),
// AnimationTrigger (decorations that react to the passing character), PerfectionScorePopup (the
// verdict word) and PerfectDebug (the "always perfect" toggle). The views around the run: TheGuyParticles
// (speed streaks, SpeedParticlesMode, and the jetpack blast), CharacterParticles (the jump's verdict
// burst and vibration), SlideButton (a sliding panel), SafeAreaScaler (the layout fitted to the safe
// area), BannerLoader (the banner request), UiFxAnchor (where upgrade effects appear) and CityCreator
// (the distant city of boxes). Builds on: Game.Proto.Shared (signals, balance, booster, floors, scene
// markers), Brisendo.Sounds, Brisendo.Advertising, Tween, the engine's animation and physics.
//
// RegisterLibrary opens the library in the program's registry; it has no module of its own: its views
// live in the gameplay scene and reach the gameplay module's services by injection.

#include <Brisendo.Core/Registry.h>

namespace Game::Proto::One {

void RegisterLibrary(Brisendo::Core::Registry& registry);

}  // namespace Game::Proto::One
