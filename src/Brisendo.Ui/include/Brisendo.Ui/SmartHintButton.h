#pragma once

#include <Engine/Object.h>
#include <Inject/View.h>
#include <Tween/TweenHandle.h>
#include <Tween/TweenId.h>

namespace Engine {
class SceneObject;
}

namespace Brisendo::Ui {

// Base of buttons that pop a hint object in and out. A subclass says what a click does, what it
// listens to (Subscribe when the view starts, Unsubscribe when it goes) and how it fills the hint
// (Init, at every TryShow); it may give the hint a looping move animation in `moveTween`, which is
// rewound whenever the hint is shown or hidden.
class SmartHintButton : public Inject::View {
public:
    SmartHintButton();

    Engine::Ref<Engine::SceneObject> hintObject;
    Tween::TweenHandle moveTween;
    bool IsActive() const { return isActive_; }

    virtual void OnClick() = 0;
    virtual void Subscribe() = 0;
    virtual void Init() = 0;
    virtual void Unsubscribe() = 0;

    void Start() override;
    void OnDestroy() override;

    // Pops the hint in (or, while it is still popping or shrinking, gives it a punch), then Init.
    void TryShow();
    // Shrinks the hint away and deactivates it; nothing visible when it is hidden already.
    void TryHide();

private:
    void RewindMove();

    bool isActive_ = false;
    // The hint's pop and shrink, apart from any move animation of the subclass on the same object.
    Tween::TweenId scaleId_;
};

}  // namespace Brisendo::Ui
