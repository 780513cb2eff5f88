#pragma once

#include <Brisendo.Rewards/IVisualRewarder.h>
#include <Brisendo.Rewards/Reward.h>
#include <Brisendo.Rewards/RewardGoal.h>
#include <Brisendo.Rewards/RewardOptions.h>
#include <Engine/Animation/AnimationCurve.h>
#include <Engine/Behaviour.h>
#include <Engine/Math.h>
#include <Engine/Object.h>
#include <Tween/TweenHandle.h>

#include <memory>

namespace Engine {
class Image;
}

namespace Brisendo::Rewards {

// One item flying from where a reward was earned to its goal, made from the visual rewarder's
// template. It follows a Catmull-Rom curve through a randomly bent middle point while it fades in,
// and on landing bounces the goal. The first item of a reward (n == 0, which starts without delay)
// carries the reward's options and finishes the goal's animation when it lands, which credits the
// reward; the others are decoration.
//
// The first item credits its reward even when it cannot land as planned: it reports to its own
// flight's completion too (which credits options once), so a goal that has gone or lost its
// listeners cannot keep the reward back, and when it is destroyed in flight (its scene unloads) it
// reports at once. Timing is real time.
class FlyingRewardItem : public Engine::Behaviour {
public:
    // Scene-set.
    Engine::Ref<Engine::Image> icon;
    Engine::AnimationCurve moveCurve;   // the flight's ease (linear when empty)
    Engine::AnimationCurve alphaCurve;  // the fade's ease (linear when empty)
    float time = 0.3f;                  // seconds of the flight
    float scale = 1.f;
    float delay = 0.f;                         // seconds between the starts of successive items
    Engine::Vector2 deviationRange{0.f, 0.f};  // smallest and largest bend of the path

    // Set when launched.
    Engine::Ref<RewardGoal> goal;
    int n = 0;
    std::shared_ptr<RewardOptions> rewardOptions;
    // The completion of this item's own flight, reported with rewardOptions when it lands.
    IVisualRewarder::Completed onCompleted;

    // A reward to give on landing (injected already).
    void GiveRewardOnComplete(std::shared_ptr<Reward> reward) { reward_ = std::move(reward); }

    // Launches the item from where it stands towards the goal's cached position. Throws
    // std::invalid_argument for a negative or non-finite time, delay or scale, and std::logic_error
    // when it has no goal.
    void Go();

    void OnDestroy() override;

private:
    void Land();
    void ReportCompletion();

    std::shared_ptr<Reward> reward_;
    Tween::TweenHandle flight_;
    Tween::TweenHandle fade_;
    bool landed_ = false;
};

}  // namespace Brisendo::Rewards
