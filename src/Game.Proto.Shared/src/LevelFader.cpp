/*
 * Fades a scene object through its CanvasGroup, which is opaque from Awake on. Quick calls set the
 * opacity at once, while FadeIn and FadeOut animate it and then report through onFinish. Fades are
 * tied to the scene object, so a new one first kills the one still running.
 */
#include <Engine/Guard.h>
#include <Engine/Log.h>
#include <Engine/SceneObject.h>
#include <Game.Proto.Shared/LevelFader.h>
#include <Tween/Tween.h>

#include <cmath>

namespace Game::Proto::Shared {
namespace {

void Call(const LevelFader::Finished& onFinish) {
    if (onFinish) Engine::Guarded("LevelFader", "onFinish", onFinish);
}

// A bad time from the scene must not stop the restart that waits for the fade.
float UsableDuration(float seconds) { return std::isfinite(seconds) && seconds > 0.f ? seconds : 0.f; }

}  // namespace

void LevelFader::Awake() {
    InjectableView<LevelFader>::Awake();
    SetOpacity(1.f);
}

// Finds or adds the group on first use, so the opacity methods do not depend on Awake having run.
Engine::CanvasGroup& LevelFader::Group() {
    if (!group_) {
        Engine::CanvasGroup* own = GetComponent<Engine::CanvasGroup>();
        group_ = own != nullptr ? own : &sceneObject().AddComponent<Engine::CanvasGroup>();
    }
    return *group_;
}

float LevelFader::Opacity() { return Group().alpha(); }

void LevelFader::SetOpacity(float alpha) {
    Engine::CanvasGroup& group = Group();
    group.SetAlpha(alpha);
    // Input stays blocked until the opacity reaches 0; at 0.1 the fader still catches clicks.
    group.SetBlocksRaycasts(alpha > 0.f);
}

void LevelFader::QuickShow() {
    // A running fade would otherwise overwrite the opacity set next.
    Tween::Kill(sceneObject());
    SetOpacity(1.f);
}

void LevelFader::QuickHide() {
    Tween::Kill(sceneObject());
    SetOpacity(0.f);
}

void LevelFader::FadeIn(Finished onFinish) {
    // Already opaque, so there is nothing to animate, but the caller still gets its callback.
    if (Opacity() >= 1.f) {
        Call(onFinish);
        return;
    }
    if (!sceneObject().activeSelf()) sceneObject().SetActive(true);
    // A fade always covers the full range: starting at 0.4, the opacity drops to 0 and climbs to
    // 1.
    SetOpacity(0.f);
    Animate(1.f, fadeInTime, fadeInCurve, std::move(onFinish));
}

void LevelFader::FadeOut(Finished onFinish) {
    if (Opacity() <= 0.f) {
        Call(onFinish);
        return;
    }
    SetOpacity(1.f);
    Animate(0.f, fadeOutTime, fadeOutCurve, std::move(onFinish));
}

void LevelFader::Animate(float to, float duration, Tween::Ease ease, Finished onFinish) {
    Tween::Kill(sceneObject());
    Engine::Ref<LevelFader> self(this);
    const float seconds = UsableDuration(duration);
    // With no usable time the end state and the callback come before this method returns.
    if (seconds == 0.f) {
        SetOpacity(to);
        Call(onFinish);
        return;
    }
    Tween::DoFloat(
        sceneObject(), [self] { return self ? self->Opacity() : 0.f; },
        [self](float alpha) {
            if (self) self->SetOpacity(alpha);
        },
        to, seconds)
        .SetEase(ease)
        .SetUpdate(true)
        .OnComplete([self, to, onFinish = std::move(onFinish)] {
            if (self) self->SetOpacity(to);
            // Kept outside the test of self, so whoever waits for the fade is told even when the
            // fader is gone by then.
            Call(onFinish);
        });
}

}  // namespace Game::Proto::Shared
