/*
 * Launches the character at a landing point chosen by its perfection score, then allows the next
 * jump and plays the jump sound.
 */
#include "CharacterOfAnimator.h"
#include "CharacterVoice.h"

#include <Game.Proto/JumpStates.h>
#include <Game.Proto/PerfectJumpTarget.h>
#include <Tween/Tween.h>

namespace Game::Proto {

void JumpToTarget::OnStateEnter(Engine::Animator& animator, const Engine::AnimatorStateInfo& stateInfo, int) {
    CharacterController& character = CharacterOf(animator);
    const Engine::Vector3 landing = character.JumpTarget().GetTargetByPerfectionScore(character.JumpPerfectionScore());
    // JumpToTargetInterrupted waits for this same share of the clip, so its crossfade meets the
    // landing.
    Tween::DoJump(character.sceneObject().transform(), landing, kJumpPower, 1, stateInfo.length * kShareOfState)
        .SetEase(Tween::Ease::Linear);
    character.EnableJump();
    Say(character, jump);
}

}  // namespace Game::Proto
