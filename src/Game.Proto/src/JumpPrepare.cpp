/*
 * Wobbles the springboard of the character's jump target as soon as the animator enters the state.
 */
#include "CharacterOfAnimator.h"

#include <Game.Proto/JumpStates.h>
#include <Game.Proto/PerfectJumpTarget.h>

namespace Game::Proto {

void JumpPrepare::OnStateEnter(Engine::Animator& animator, const Engine::AnimatorStateInfo&, int) {
    CharacterOf(animator).JumpTarget().WobbleSpringboard();
}

}  // namespace Game::Proto
