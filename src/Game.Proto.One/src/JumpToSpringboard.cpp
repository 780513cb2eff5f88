/*
 * Carries the character in a single hop to a landing point that depends on its perfection score.
 */
#include "CharacterOfAnimator.h"
#include "SceneLookup.h"

#include <Game.Proto.One/JumpStates.h>
#include <Game.Proto.One/PerfectJumpTarget.h>
#include <Tween/Tween.h>

namespace Game::Proto::One {

void JumpToSpringboard::OnStateEnter(Engine::Animator& animator, const Engine::AnimatorStateInfo& stateInfo, int) {
    CharacterController& character = CharacterOf(animator);
    PerfectJumpTarget* target = FindInOwnScene<PerfectJumpTarget>(character);
    if (target == nullptr) throw std::logic_error("JumpToSpringboard: the scene has no PerfectJumpTarget");
    // CharacterController must have stored the score before this state is entered.
    const Engine::Vector3 landing = target->GetTargetByPerfectionScore(character.JumpPerfectionScore());
    // The duration is a share of the state's length, so the hop follows the animation's timing.
    Tween::DoJump(character.sceneObject().transform(), landing, kJumpPower, 1, stateInfo.length * kShareOfState)
        .SetEase(Tween::Ease::Linear);
}

}  // namespace Game::Proto::One
