/*
 * Fades a window by running two tweens side by side: one on the scale of its transform, one on the
 * alpha of a CanvasGroup on the same object. Awake looks up the group and the full size, and
 * either is taken on first use if a fade comes earlier. The callback hangs on the scale tween when
 * fading in and on the alpha tween when fading out.
 */
#include <Brisendo.Ui/BumpCrossFader.h>
#include <Engine/SceneObject.h>
#include <Engine/Transform.h>
#include <Engine/Ui/CanvasGroup.h>
#include <Tween/Tween.h>

namespace Brisendo::Ui {
namespace {
constexpr float kOpacityInTime = 0.1f;
constexpr float kOutTime = 0.15f;
constexpr float kOutScale = 0.9f;

Tween::TweenHandle FadeGroup(Engine::CanvasGroup& group, float to, float duration) {
    // The getter and setter share a checked reference: once the group is gone they read 0 and
    // write nothing.
    Engine::Ref<Engine::CanvasGroup> ref(group);
    return Tween::DoFloat(
        group, [ref] { return ref ? ref->alpha() : 0.f; },
        [ref](float a) {
            if (ref) ref->SetAlpha(a);
        },
        to, duration);
}
}  // namespace

void BumpCrossFader::Awake() {
    Group();
    OwnScale();
}

// Taken once: a window hidden and shown again grows back to its own size, not to the smaller size
// its last fade-out left it at.
Engine::Vector3 BumpCrossFader::OwnScale() {
    if (!ownScale_) ownScale_ = transform().localScale();
    return *ownScale_;
}

Engine::CanvasGroup& BumpCrossFader::Group() {
    if (!cg) {
        auto* own = GetComponent<Engine::CanvasGroup>();
        cg = own != nullptr ? own : &sceneObject().AddComponent<Engine::CanvasGroup>();
    }
    return *cg;
}

void BumpCrossFader::FadeIn(FadeFinished onFinished) {
    Engine::Transform& t = transform();
    const Engine::Vector3 own = OwnScale();
    t.SetLocalScale(Engine::Vector3(scale));
    // Completion follows the scale; the alpha runs separately and reaches 1 after 0.1 s.
    Tween::DoScale(t, own, time).SetEase(Tween::Ease::OutBack).OnComplete([onFinished] {
        if (onFinished) onFinished();
    });
    Engine::CanvasGroup& group = Group();
    group.SetAlpha(0.f);
    FadeGroup(group, 1.f, kOpacityInTime);
}

void BumpCrossFader::FadeOut(FadeFinished onFinished) {
    // Once destruction is requested no tween starts, and onFinished is not called.
    if (sceneObject().destroyRequested()) return;
    Tween::DoScale(transform(), kOutScale, kOutTime);
    Engine::CanvasGroup& group = Group();
    group.SetAlpha(1.f);
    FadeGroup(group, 0.f, kOutTime).OnComplete([onFinished] {
        if (onFinished) onFinished();
    });
}

}  // namespace Brisendo::Ui
