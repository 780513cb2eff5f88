#include <Brisendo.Rewards/RewardGoal.h>
#include <Engine/Guard.h>
#include <Engine/SceneObject.h>
#include <Engine/Transform.h>
#include <Tween/Tween.h>

namespace Brisendo::Rewards {

bool RewardGoal::CanAccept(const Reward&) const { return false; }

void RewardGoal::Punch() {
    Tween::Kill(transform());
    transform().SetLocalScale(Engine::Vector3(1.f));
    // Real time: a slowed game (the tutorial) must not slow the screen's feedback.
    Tween::DoPunchScale(transform(), Engine::Vector3(0.1f), 0.2f, 1, 1.f).SetUpdate(true);
    OnPunched();
}

void RewardGoal::OnAnimationStart() {
    GoalPosition = transform().position();
    OnAnimationCompleted.clear();
    OnAnimationStarted();
}

void RewardGoal::Init() {
    if (initialized_) return;
    initialized_ = true;
    OnInit();
}

void RewardGoal::FinishAnimation(const std::shared_ptr<RewardOptions>& options) {
    // A listener may start the next animation towards this goal, which replaces the list.
    const std::vector<Completed> listeners = OnAnimationCompleted;
    for (const auto& listener : listeners) {
        Engine::Guarded(sceneObject().name(), "OnAnimationCompleted", [&] { listener(options); });
    }
}

}  // namespace Brisendo::Rewards
