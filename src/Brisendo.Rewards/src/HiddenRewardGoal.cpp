#include <Brisendo.Rewards/HiddenRewardGoal.h>
#include <Engine/Runtime.h>
#include <Engine/SceneObject.h>
#include <Tween/Tween.h>

#include <algorithm>

namespace Brisendo::Rewards {
namespace {

double Now() { return Engine::GetTime().unscaledTimeAsDouble; }

}  // namespace

bool HiddenRewardGoal::CanAccept(const Reward&) const { return true; }

bool HiddenRewardGoal::shown() const { return parentObject && parentObject->activeSelf() && !slidingOut_; }

void HiddenRewardGoal::OnInit() {
    if (parentObject) parentObject->SetActive(false);
}

void HiddenRewardGoal::OnAnimationStarted() {
    Engine::SceneObject* panel = parentObject.Get();
    if (panel == nullptr) return;
    if (shown()) {
        hideTime = std::min(Now() + 3.0, hideTime + minimumShowTime);
        return;
    }
    hideTime = Now() + minimumShowTime;
    // Sliding out: it turns round where it is, rather than vanishing while items fly to it.
    if (slidingOut_) {
        slide_.Kill();
        slidingOut_ = false;
    } else {
        restingPosition_ = panel->transform().localPosition();
        panel->transform().SetLocalPosition(restingPosition_ - Engine::Vector3(leftOffset, 0.f, 0.f));
    }
    SlideIn(*panel);
    WatchUntilHidden();
}

Tween::TweenHandle HiddenRewardGoal::Slide(Engine::Vector3 to) {
    // The slide belongs to the goal, not to the panel's object: a punch stops every tween of the
    // goal's object, and that may be the panel itself.
    const Engine::Ref<Engine::SceneObject> panel = parentObject;
    return Tween::DoVector3(
               *this, [panel] { return panel ? panel->transform().localPosition() : Engine::Vector3(0.f); },
               [panel](Engine::Vector3 position) {
                   if (panel) panel->transform().SetLocalPosition(position);
               },
               to, showTime)
        .SetUpdate(true);
}

void HiddenRewardGoal::SlideIn(Engine::SceneObject& panel) {
    slide_ = Slide(restingPosition_);
    panel.SetActive(true);
}

void HiddenRewardGoal::OnPunched() { hideTime = std::max(Now() + showTimeAfterPunchSeconds, hideTime); }

void HiddenRewardGoal::WatchUntilHidden() {
    watcher_.Kill();
    // Punches and new animations move hideTime later while it waits, so the wait is checked again
    // when it runs out rather than trusted.
    const double wait = std::max(hideTime - Now(), 0.0);
    watcher_ = Tween::DelayedCall(static_cast<float>(wait), [self = Engine::Ref<HiddenRewardGoal>(this)] {
        if (!self) return;
        if (Now() > self->hideTime) {
            self->SlideOut();
        } else {
            self->WatchUntilHidden();
        }
    });
}

void HiddenRewardGoal::SlideOut() {
    Engine::SceneObject* panel = parentObject.Get();
    if (panel == nullptr) return;
    slidingOut_ = true;
    Engine::Vector3 out = panel->transform().localPosition();
    out.x = restingPosition_.x - leftOffset;
    slide_ = Slide(out).OnComplete([self = Engine::Ref<HiddenRewardGoal>(this)] {
        if (!self) return;
        self->slidingOut_ = false;
        if (Engine::SceneObject* hidden = self->parentObject.Get()) {
            hidden->transform().SetLocalPosition(self->restingPosition_);
            hidden->SetActive(false);
        }
    });
}

void HiddenRewardGoal::OnDestroy() {
    watcher_.Kill();
    slide_.Kill();
}

}  // namespace Brisendo::Rewards
