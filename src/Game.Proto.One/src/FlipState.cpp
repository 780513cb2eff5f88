#include "CharacterOfAnimator.h"
#include "SceneLookup.h"

#include <Game.Proto.One/JumpStates.h>
#include <Game.Proto.Shared/TapToBoost.h>
#include <Tween/Tween.h>

namespace Game::Proto::One {

void FlipState::OnStateEnter(Engine::Animator& animator, const Engine::AnimatorStateInfo&, int) {
    Shared::TapToBoost* hint = FindInOwnScene<Shared::TapToBoost>(CharacterOf(animator));
    if (hint == nullptr) return;
    Engine::Ref<Shared::TapToBoost> shown(hint);
    // Real time: a tutorial's slow motion does not hold the hint back.
    Tween::DelayedCall(hint->Delay(), [shown] {
        if (Shared::TapToBoost* alive = shown.Get()) alive->Show();
    });
}

}  // namespace Game::Proto::One
