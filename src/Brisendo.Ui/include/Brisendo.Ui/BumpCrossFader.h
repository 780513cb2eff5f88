#pragma once

#include <Brisendo.Ui/UiFader.h>
#include <Engine/Math.h>
#include <Engine/Object.h>

#include <optional>

namespace Engine {
class CanvasGroup;
}

namespace Brisendo::Ui {

// Grows the window from `scale` to its own size (its scale when the fader was created) with a slight
// overshoot while it fades in; shrinks it a little while it fades out. The opacity is the canvas group's on
// the window's object, added when the fader is created if there is none.
class BumpCrossFader final : public UiFader {
public:
    float scale = 0.8f;
    float time = 0.2f;
    Engine::Ref<Engine::CanvasGroup> cg;

    void Awake() override;
    void FadeIn(FadeFinished onFinished) override;
    // On a window already on its way to destruction nothing happens, and onFinished is not called.
    void FadeOut(FadeFinished onFinished) override;

private:
    Engine::CanvasGroup& Group();
    Engine::Vector3 OwnScale();

    std::optional<Engine::Vector3> ownScale_;
};

}  // namespace Brisendo::Ui
