/*
 * Hides a window's coming or going behind a clouds animation. CloudsTransition switches one bool
 * on an Animator; CloudsFader turns it on, waits for duration in a delayed call, runs the callback
 * and turns it off again. If no clouds were assigned or found, both fades finish at once.
 */
#include <Brisendo.Ui/CloudsFader.h>
#include <Engine/Animation/Animator.h>
#include <Engine/Runtime.h>
#include <Engine/SceneObject.h>
#include <Tween/Tween.h>

namespace Brisendo::Ui {

void CloudsTransition::Awake() { FindAnimator(); }

Engine::Animator* CloudsTransition::FindAnimator() {
    if (!animator_) animator_ = GetComponent<Engine::Animator>();
    return animator_.Get();
}

void CloudsTransition::Show() {
    if (auto* animator = FindAnimator()) animator->SetBool(key, true);
}

void CloudsTransition::Hide() {
    if (auto* animator = FindAnimator()) animator->SetBool(key, false);
}

void CloudsFader::Awake() {
    if (looked_) return;
    // Set before the search, so a scene without clouds is not searched again.
    looked_ = true;
    if (!clouds) clouds = Engine::Runtime::Current().FindObjectOfType<CloudsTransition>();
}

void CloudsFader::FadeIn(FadeFinished onFinished) {
    if (!clouds) {
        if (onFinished) onFinished();
        return;
    }
    // The window stays inactive while the clouds gather. AfterClouds activates it again before
    // onFinished, so the callback meets an active object.
    sceneObject().SetActive(false);
    clouds->Show();
    AfterClouds(true, std::move(onFinished));
}

void CloudsFader::FadeOut(FadeFinished onFinished) {
    if (!clouds) {
        if (onFinished) onFinished();
        return;
    }
    clouds->Show();
    AfterClouds(false, std::move(onFinished));
}

// The delayed call has no target: the window's object may be inactive meanwhile, and the clouds
// must leave even if the window has gone.
void CloudsFader::AfterClouds(bool reactivate, FadeFinished onFinished) {
    const Engine::Ref<Engine::SceneObject> window(sceneObject());
    // The lambda holds its own references instead of this, since the fader may be gone when the
    // delay ends.
    const Engine::Ref<CloudsTransition> shown = clouds;
    Tween::DelayedCall(
        duration,
        [window, shown, reactivate, onFinished] {
            if (window) {
                if (reactivate) window->SetActive(true);
                if (onFinished) onFinished();
            }
            if (shown) shown->Hide();
        },
        true);
}

}  // namespace Brisendo::Ui
