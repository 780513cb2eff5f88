#include "CharacterOfAnimator.h"

#include <Engine/Log.h>
#include <Engine/Runtime.h>
#include <Game.Proto/JumpStates.h>
#include <Tween/Tween.h>

#include <string>

namespace Game::Proto {

float JumpToTargetInterrupted::WaitBeforeNext(float normalizedTime, float length) {
    return normalizedTime < kShareOfState ? (kShareOfState - normalizedTime) * length : 0.f;
}

void JumpToTargetInterrupted::OnStateEnter(Engine::Animator& animator, const Engine::AnimatorStateInfo& stateInfo,
                                           int layerIndex) {
    JumpToTarget::OnStateEnter(animator, stateInfo, layerIndex);
    isJumping = false;
    controller = Engine::Ref<CharacterController>(CharacterOf(animator));
}

void JumpToTargetInterrupted::OnStateUpdate(Engine::Animator& animator, const Engine::AnimatorStateInfo& stateInfo,
                                            int layerIndex) {
    const CharacterController* character = controller.Get();
    if (isJumping || character == nullptr || character->HaveFailed()) return;
    if (!Engine::Runtime::Current().input().GetPointerDown()) return;
    // Only a tap the controller took as the next jump moves the character on (one it left to a
    // tutorial step, say, does not).
    if (character->canJump()) return;
    isJumping = true;

    const float wait = WaitBeforeNext(stateInfo.normalizedTime, stateInfo.length);
    Engine::Log::Info("Before");
    auto next = [owner = Engine::Ref<Engine::Animator>(animator), state = nextStateName, layerIndex] {
        Engine::Animator* alive = owner.Get();
        if (alive == nullptr) return;
        Engine::Log::Info("After");
        alive->CrossFade(state, kTransition, layerIndex);
        alive->ResetTrigger("Jump");
    };
    // Real time: the landing is not held back by a tutorial's slow motion.
    if (wait > 0.f) {
        Tween::DelayedCall(wait, std::move(next));
    } else {
        next();
    }
}

}  // namespace Game::Proto
