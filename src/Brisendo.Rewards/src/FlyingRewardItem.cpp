#include <Brisendo.Rewards/FlyingRewardItem.h>
#include <Engine/Guard.h>
#include <Engine/Random.h>
#include <Engine/Runtime.h>
#include <Engine/SceneObject.h>
#include <Engine/Ui/Image.h>
#include <Tween/Tween.h>

#include <cmath>
#include <stdexcept>

namespace Brisendo::Rewards {
namespace {

// How many samples per segment measure the path's length for its constant speed.
constexpr int kPathResolution = 10;

template <class Handle>
void EaseBy(Handle& tween, const Engine::AnimationCurve& curve) {
    if (curve.empty()) {
        tween.SetEase(Tween::Ease::Linear);
    } else {
        tween.SetEase(curve);
    }
}

}  // namespace

void FlyingRewardItem::Go() {
    if (!goal) throw std::logic_error("A flying reward item was launched without a goal");
    if (!std::isfinite(scale))
        throw std::invalid_argument("A flying reward item's scale must be a finite number");
    // Negative or non-finite times and delays are refused by the tweens below.
    const Engine::Vector3 start = transform().position();
    const Engine::Vector3 end(goal->GoalPosition.x, goal->GoalPosition.y, start.z);
    const Engine::Vector2 bend =
        Engine::Random::insideUnitCircle() * Engine::Random::Range(deviationRange.x, deviationRange.y);
    const Engine::Vector3 middle = start + Engine::Vector3(bend, 0.f);

    transform().SetLocalScale(Engine::Vector3(scale));
    flight_ = Tween::DoPath(transform(), {middle, end}, time, kPathResolution)
                  .SetDelay(delay * static_cast<float>(n))
                  .SetUpdate(true)
                  .OnComplete([self = Engine::Ref<FlyingRewardItem>(this)] {
                      if (self) self->Land();
                  });
    EaseBy(flight_, moveCurve);

    // The fade starts at once, also for the items that wait to leave.
    if (Engine::Image* image = icon.Get()) {
        Engine::Color color = image->color();
        color.a = 0.f;
        image->SetColor(color);
        const Engine::Ref<Engine::Image> faded(image);
        fade_ = Tween::DoFloat(
                    *image, [faded] { return faded ? faded->color().a : 0.f; },
                    [faded](float alpha) {
                        if (!faded) return;
                        Engine::Color c = faded->color();
                        c.a = alpha;
                        faded->SetColor(c);
                    },
                    1.f, time)
                    .SetUpdate(true);
        EaseBy(fade_, alphaCurve);
    }
}

void FlyingRewardItem::Land() {
    if (landed_) return;
    landed_ = true;
    const std::string& who = sceneObject().name();
    // Neither a failing bounce nor a failing extra reward may keep the carried reward back.
    if (RewardGoal* target = goal.Get()) Engine::Guarded(who, "Punch", [&] { target->Punch(); });
    Engine::Destroy(sceneObject());
    if (auto reward = std::move(reward_))
        Engine::Guarded(who, "GiveRewardOnComplete", [&] { reward->Give(); });
    if (n == 0) ReportCompletion();
}

void FlyingRewardItem::ReportCompletion() {
    auto options = std::move(rewardOptions);
    rewardOptions.reset();
    if (!options) return;
    if (RewardGoal* target = goal.Get()) target->FinishAnimation(options);
    // Also its own flight's completion, whatever became of the goal and its listeners: the
    // completion credits options once, so the report through the goal and this one add up to one.
    if (onCompleted) onCompleted(options);
}

void FlyingRewardItem::OnDestroy() {
    flight_.Kill();
    fade_.Kill();
    // Destroyed before it could land: the reward it carries is still the player's.
    if (!landed_ && n == 0 && rewardOptions) {
        Engine::Guarded(sceneObject().name(), "OnDestroy", [&] { ReportCompletion(); });
    }
}

}  // namespace Brisendo::Rewards
