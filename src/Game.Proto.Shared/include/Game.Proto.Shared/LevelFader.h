#pragma once

#include <Engine/Object.h>
#include <Engine/Ui/CanvasGroup.h>
#include <Inject/InjectableView.h>
#include <Tween/Ease.h>

#include <functional>

namespace Game::Proto::Shared {

// The full-screen cover of the gameplay scene, over the scene while it is replaced. It is opaque
// from its creation, so a new scene appears only when it is faded out, and it reaches the context
// under its own type when it starts. Fades run in real time: a slowed game does not slow them.
// Transparent, it lets touches through; while it covers anything, it takes them.
class LevelFader final : public Inject::InjectableView<LevelFader> {
public:
    using Finished = std::function<void()>;

    // Set in the scene.
    float fadeInTime = 0.3f;
    float fadeOutTime = 0.3f;
    Tween::Ease fadeInCurve = Tween::Ease::OutQuad;
    Tween::Ease fadeOutCurve = Tween::Ease::InQuad;

    void Awake() override;

    void QuickShow();
    void QuickHide();
    // Covers the screen, then calls onFinish (at once when it already covers it).
    void FadeIn(Finished onFinish = {});
    // Uncovers the screen, then calls onFinish (at once when it is already clear).
    void FadeOut(Finished onFinish = {});

    float Opacity();

private:
    Engine::CanvasGroup& Group();
    void SetOpacity(float alpha);
    void Animate(float to, float duration, Tween::Ease ease, Finished onFinish);

    Engine::Ref<Engine::CanvasGroup> group_;
};

}  // namespace Game::Proto::Shared
