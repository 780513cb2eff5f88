#pragma once

#include <Engine/Behaviour.h>

#include <functional>

namespace Brisendo::Ui {

using FadeFinished = std::function<void()>;

// How a window enters and leaves the screen: a component on the window's object. Each operation
// calls `onFinished` (when given) once its animation has ended, which lets the window finish
// opening, deactivate itself or destroy itself.
class UiFader : public Engine::Behaviour {
public:
    virtual void FadeIn(FadeFinished onFinished) = 0;
    virtual void FadeOut(FadeFinished onFinished) = 0;
};

// Animates nothing: the window opens and closes at once.
class DefaultFader final : public UiFader {
public:
    void FadeIn(FadeFinished onFinished) override;
    void FadeOut(FadeFinished onFinished) override;
};

}  // namespace Brisendo::Ui
