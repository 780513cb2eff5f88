#pragma once

#include <Brisendo.Ui/UiFader.h>
#include <Engine/Behaviour.h>
#include <Engine/Object.h>

#include <string>

namespace Engine {
class Animator;
}

namespace Brisendo::Ui {

// A full-screen clouds effect of the scene, driven by one boolean parameter of the animator on its
// own object.
class CloudsTransition final : public Engine::Behaviour {
public:
    std::string key = "CloudTransitionFX";

    void Awake() override;
    void Show();
    void Hide();

private:
    Engine::Animator* FindAnimator();
    Engine::Ref<Engine::Animator> animator_;
};

// The window changes state while the scene's clouds cover the screen: the clouds come, and after
// `duration` seconds of real time the window has opened (or is ready to go) and the clouds leave.
// Without clouds in the scene it behaves like the DefaultFader.
class CloudsFader final : public UiFader {
public:
    float duration = 1.f;
    Engine::Ref<CloudsTransition> clouds;

    void Awake() override;
    void FadeIn(FadeFinished onFinished) override;
    void FadeOut(FadeFinished onFinished) override;

private:
    void AfterClouds(bool reactivate, FadeFinished onFinished);
    bool looked_ = false;
};

}  // namespace Brisendo::Ui
