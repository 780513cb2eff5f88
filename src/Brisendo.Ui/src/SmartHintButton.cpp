/*
 * Shows and hides a hint object with scale tweens that carry one id per button, by which TryShow
 * can tell that a shrink is still under way. isActive_ keeps repeated calls from restarting the
 * animation. Start and OnDestroy bracket the button's subscription.
 */
#include <Brisendo.Ui/SmartHintButton.h>
#include <Engine/SceneObject.h>
#include <Tween/Tween.h>

#include <atomic>

namespace Brisendo::Ui {
namespace {
constexpr float kPopTime = 0.15f;
constexpr float kShrinkTime = 0.12f;
constexpr float kPunch = 0.2f;
constexpr float kPunchTime = 0.5f;

long long NextScaleId() {
    // Gives -1, -2, -3 and so on, so killing tweens by one button's id leaves other buttons' hints
    // alone.
    static std::atomic<long long> next{1};
    return -(next++);  // negative: out of the way of ids that game code picks
}
}  // namespace

SmartHintButton::SmartHintButton() : scaleId_(NextScaleId()) {}

void SmartHintButton::Start() { Subscribe(); }

void SmartHintButton::OnDestroy() { Unsubscribe(); }

void SmartHintButton::RewindMove() {
    if (moveTween.IsActive()) moveTween.Rewind();
}

void SmartHintButton::TryShow() {
    if (!isActive_ && hintObject) {
        Engine::Transform& hint = hintObject->transform();
        if (Tween::IsTweening(scaleId_)) {
            // Stops the unfinished tween from TryHide, whose completion step would deactivate the
            // hint just shown again.
            Tween::Kill(scaleId_);
            hint.SetLocalScale(Engine::Vector3(1.f));
            Tween::DoPunchScale(hint, Engine::Vector3(kPunch), kPunchTime, 1, 1.f).SetId(scaleId_);
        } else {
            const Engine::Vector3 own = hint.localScale();
            hint.SetLocalScale(Engine::Vector3(0.f));
            Tween::DoScale(hint, own, kPopTime).SetEase(Tween::Ease::OutBack).SetId(scaleId_);
        }
        hintObject->SetActive(true);
    }
    RewindMove();
    isActive_ = true;
    // Runs on every call, even when the hint is already up.
    Init();
}

void SmartHintButton::TryHide() {
    if (!isActive_) return;
    isActive_ = false;
    if (hintObject) {
        Engine::Ref<Engine::SceneObject> hint = hintObject;
        Tween::DoScale(hint->transform(), 0.f, kShrinkTime).SetId(scaleId_).OnComplete([hint] {
            if (!hint) return;
            // The next TryShow reads this scale as the size to grow to; left at 0, the hint would
            // grow from 0 to 0.
            hint->transform().SetLocalScale(Engine::Vector3(1.f));
            hint->SetActive(false);
        });
    }
    RewindMove();
}

}  // namespace Brisendo::Ui
