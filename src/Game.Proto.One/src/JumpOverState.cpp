/*
 * Lifts the character off the springboard to the peak of its jump, centring it on x = 0 on the
 * way, and enables the booster at the top.
 */
#include "CharacterOfAnimator.h"
#include "SceneLookup.h"

#include <Game.Proto.One/JumpStates.h>
#include <Game.Proto.One/PerfectJumpTarget.h>
#include <Tween/Tween.h>

#include <algorithm>

namespace Game::Proto::One {

void JumpOverState::OnStateEnter(Engine::Animator& animator, const Engine::AnimatorStateInfo& stateInfo, int) {
    CharacterController& character = CharacterOf(animator);
    PerfectJumpTarget* springboard = FindInOwnScene<PerfectJumpTarget>(character);
    if (springboard == nullptr) throw std::logic_error("JumpOverState: the scene has no PerfectJumpTarget");

    // The height counts from the springboard, not from the body: a board at y = 10 and a height of
    // 5 give a peak of 15.
    const float peak = springboard->sceneObject().transform().position().y + character.GetJumpHeight();
    character.RegisterJumpPeek(peak);

    Engine::Transform& body = character.sceneObject().transform();
    // Both tweens wait out the crouch and then fill the rest of the state. A state shorter than
    // kCrouch gives 0, not a negative duration.
    const float rise = std::max(stateInfo.length - kCrouch, 0.f);
    Tween::DoMoveX(body, 0.f, rise).SetDelay(kCrouch).SetEase(Tween::Ease::OutQuad);
    Engine::Ref<CharacterController> owner(character);
    Tween::DoMoveY(body, peak, rise).SetDelay(kCrouch).SetEase(Tween::Ease::OutQuad).OnComplete([owner] {
        if (CharacterController* alive = owner.Get()) alive->EnableBooster();
    });
    springboard->WobbleSpringboard();
}

}  // namespace Game::Proto::One
