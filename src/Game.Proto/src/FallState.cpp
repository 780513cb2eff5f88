/*
 * Fails the character on entry and drops its body while x slides to 0. After kSettleTime the
 * ragdoll takes over and the jump ends.
 */
#include "CharacterOfAnimator.h"

#include <Game.Proto/JumpStates.h>
#include <Tween/Tween.h>

namespace Game::Proto {

void FallState::OnStateEnter(Engine::Animator& animator, const Engine::AnimatorStateInfo&, int) {
    CharacterController& character = CharacterOf(animator);
    character.Fail("Fall");
    Engine::Transform& body = character.sceneObject().transform();
    Tween::DoMoveX(body, 0.f, kMoveTime).SetEase(Tween::Ease::Linear);
    // InBack pulls back before it goes, so the body lifts slightly before dropping kDrop below its
    // entry height.
    Tween::DoMoveY(body, body.position().y - kDrop, kDropTime).SetEase(Tween::Ease::InBack);
    Tween::DelayedCall(kSettleTime, [owner = Engine::Ref<CharacterController>(character)] {
        CharacterController* alive = owner.Get();
        if (alive == nullptr) return;
        alive->TurnOnRagdoll();
        alive->JumpIsOver();
    });
    Ouch(character);
}

}  // namespace Game::Proto
