#pragma once

#include <Brisendo.Rewards/RewardGoal.h>
#include <Engine/Math.h>
#include <Engine/Object.h>
#include <Tween/TweenHandle.h>

namespace Engine {
class SceneObject;
}

namespace Brisendo::Rewards {

// A goal that takes every reward and is shown only while rewards fly to it: its panel slides in
// from the left when an animation starts and slides out again once it has been up for
// `minimumShowTime` and no item has landed for `showTimeAfterPunchSeconds`. Times are real time
// (seconds of the unscaled clock), so a slowed game does not keep it up longer.
class HiddenRewardGoal : public RewardGoal {
public:
    // The panel that slides in and out.
    Engine::Ref<Engine::SceneObject> parentObject;
    float showTime = 0.1f;     // seconds of each slide
    float leftOffset = 150.f;  // how far to the left the panel slides out
    float showTimeAfterPunchSeconds = 0.7f;
    float minimumShowTime = 2.f;
    // The real time after which the panel may hide.
    double hideTime = 0.0;

    bool IsHidden() const override { return true; }
    bool CanAccept(const Reward& reward) const override;
    // Up, or sliding in; not while sliding out.
    bool shown() const;

    void OnDestroy() override;

protected:
    void OnInit() override;
    void OnAnimationStarted() override;
    void OnPunched() override;

private:
    Tween::TweenHandle Slide(Engine::Vector3 to);
    void SlideIn(Engine::SceneObject& panel);
    void WatchUntilHidden();
    void SlideOut();

    Engine::Vector3 restingPosition_{0.f};
    Tween::TweenHandle slide_;
    Tween::TweenHandle watcher_;
    bool slidingOut_ = false;
};

}  // namespace Brisendo::Rewards
