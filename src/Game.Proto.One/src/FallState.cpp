/*
 * Plays a missed jump: the body slides to x = 0 and drops by kDrop, and after kLimpAfter it goes
 * limp and is handed to TheGuy.
 */
#include "CharacterOfAnimator.h"

#include <Game.Proto.One/JumpStates.h>
#include <Tween/Tween.h>

namespace Game::Proto::One {

void FallState::OnStateEnter(Engine::Animator& animator, const Engine::AnimatorStateInfo&, int) {
    CharacterController& character = CharacterOf(animator);
    Engine::Transform& body = character.sceneObject().transform();
    Tween::DoMoveX(body, 0.f, kMoveTime).SetEase(Tween::Ease::Linear);
    Tween::DoMoveY(body, body.position().y - kDrop, kDropTime).SetEase(Tween::Ease::InBack);
    // The delayed call can come after the character is gone, hence a reference that is checked
    // first.
    Engine::Ref<CharacterController> owner(character);
    Tween::DelayedCall(kLimpAfter, [owner] {
        CharacterController* alive = owner.Get();
        if (alive == nullptr) return;
        alive->TurnOnRagdoll();
        alive->JumpIsOver();
    });
}

}  // namespace Game::Proto::One
