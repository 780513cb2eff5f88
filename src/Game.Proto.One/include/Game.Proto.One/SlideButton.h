#pragma once

#include <Engine/Behaviour.h>
#include <Engine/Object.h>
#include <Engine/Ui/Button.h>
#include <Engine/Ui/RectTransform.h>
#include <Tween/TweenHandle.h>

#include <cstdint>
#include <optional>

namespace Game::Proto::One {

enum class SlideType : std::int32_t { Horizontal = 0, Vertical = 1 };

// A button (on the same object) that slides a panel in and out along one axis. A shown panel hides
// by itself after it has been shown for `showTime`; a click while the panel slides is ignored, a
// click on a shown panel hides it at once. Slides and the auto-hide run in real time: a panel on
// screen answers the player the same while the game is slowed or paused.
class SlideButton final : public Engine::Behaviour {
public:
    // Set in the scene.
    Engine::Ref<Engine::RectTransform> moveGroup;
    bool isHidden = true;
    SlideType slideType = SlideType::Horizontal;
    float targetPosition = 0.f;  // anchored x (or y) of the shown panel
    float startPosition = 0.f;   // of the hidden panel
    float moveTime = 0.3f;       // seconds of one slide
    float showTime = 3.f;        // seconds shown before the panel hides by itself

    void Start() override;
    void OnDestroy() override;

    void ToggleSlider();

    bool isMoving() const { return isMoving_; }
    // The pending auto-hide (inactive when none).
    const Tween::TweenHandle& hideTween() const { return hideTween_; }

private:
    void ScheduleHide();

    bool isMoving_ = false;
    Tween::TweenHandle hideTween_;
    Tween::TweenHandle slideTween_;
    Engine::Ref<Engine::Button> button_;
    std::optional<Engine::Event<>::ListenerId> listener_;
};

}  // namespace Game::Proto::One
