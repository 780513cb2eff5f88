/*
 * Sends the body up from the springboard on state entry. The peak is registered with the
 * controller first, then both axes rise together after kTakeOff, and a delayed call ends the jump
 * and enables the booster.
 */
#include "CharacterOfAnimator.h"

#include <Game.Proto/JumpStates.h>
#include <Game.Proto/PerfectJumpTarget.h>
#include <Tween/Tween.h>

#include <algorithm>

namespace Game::Proto {

void JumpOverState::OnStateEnter(Engine::Animator& animator, const Engine::AnimatorStateInfo& stateInfo, int) {
    CharacterController& character = CharacterOf(animator);
    PerfectJumpTarget& target = character.JumpTarget();
    const float peak = target.sceneObject().transform().position().y + character.GetJumpHeight();
    character.RegisterJumpPeek(peak);

    Engine::Transform& body = character.sceneObject().transform();
    const float rise = std::max(stateInfo.length - kTakeOff, 0.f);
    Tween::DoMoveX(body, 0.f, rise).SetDelay(kTakeOff).SetEase(Tween::Ease::OutQuad);
    Tween::DoMoveY(body, peak, rise).SetDelay(kTakeOff).SetEase(Tween::Ease::OutQuad);
    // Counted from state entry, not from the peak: a clip of 1 with timeInAir 0.5 ends the jump at
    // 1.5, and a negative timeInAir ends it earlier.
    Tween::DelayedCall(std::max(stateInfo.length + timeInAir, 0.f), [owner = Engine::Ref<CharacterController>(character)] {
        CharacterController* alive = owner.Get();
        if (alive == nullptr) return;
        alive->JumpIsOver();
        alive->EnableBooster();
    });
    target.WobbleSpringboard();
}

}  // namespace Game::Proto
