/*
 * Entry code of two falling states. Each finds its controller, tweens the body towards the
 * failure, schedules FallComplete and plays the ouch sound.
 */
#include "CharacterOfAnimator.h"
#include "CharacterVoice.h"

#include <Game.Proto/JumpStates.h>
#include <Game.Proto/PerfectJumpTarget.h>
#include <Tween/Tween.h>

#include <algorithm>

namespace Game::Proto {

namespace {

// The run ends a moment after the fall began, in real time.
void EndRunAfterSettling(CharacterController& character) {
    // The call holds a Ref because the character may be destroyed before it fires; then nothing
    // happens.
    Tween::DelayedCall(FallStateBase::kSettleTime, [owner = Engine::Ref<CharacterController>(character)] {
        if (CharacterController* alive = owner.Get()) alive->FallComplete();
    });
}

}  // namespace

// The clip's length less tweenDelay. A clip shorter than the delay gives 0, not a negative
// duration: 0.5 with a delay of 0.8 becomes 0.
float FallStateBase::MoveTime(float length) const { return std::max(length - tweenDelay, 0.f); }

void FallStateBase::Ouch(CharacterController& character) const { Say(character, ouch); }

void FailState::OnStateEnter(Engine::Animator& animator, const Engine::AnimatorStateInfo& stateInfo, int) {
    CharacterController& character = CharacterOf(animator);
    Tween::DoMove(character.sceneObject().transform(), character.JumpTarget().GetFailPosition(),
                  MoveTime(stateInfo.length))
        .SetEase(Tween::Ease::OutQuad);
    EndRunAfterSettling(character);
    Ouch(character);
}

void FallEarlyState::OnStateEnter(Engine::Animator& animator, const Engine::AnimatorStateInfo& stateInfo, int) {
    CharacterController& character = CharacterOf(animator);
    Engine::Transform& body = character.sceneObject().transform();
    const float time = MoveTime(stateInfo.length);
    Tween::DoMoveY(body, character.JumpTarget().GetFailHeight(), time).SetEase(Tween::Ease::OutQuad);
    // Only the height comes from the fail target; x moves by kStumble from where the body stands
    // at entry.
    Tween::DoMoveX(body, body.position().x + kStumble, time).SetEase(Tween::Ease::OutQuad);
    EndRunAfterSettling(character);
    Ouch(character);
}

}  // namespace Game::Proto
