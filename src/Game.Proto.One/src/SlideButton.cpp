#include <Engine/SceneObject.h>
#include <Game.Proto.One/SlideButton.h>
#include <Tween/Tween.h>

#include <cmath>
#include <stdexcept>

namespace Game::Proto::One {

void SlideButton::Start() {
    if (!std::isfinite(moveTime) || moveTime < 0.f || !std::isfinite(showTime) || showTime < 0.f)
        throw std::invalid_argument("SlideButton: moveTime and showTime must be finite and not negative");
    if (!std::isfinite(targetPosition) || !std::isfinite(startPosition))
        throw std::invalid_argument("SlideButton: the slide positions must be finite");
    Engine::Button* button = GetComponent<Engine::Button>();
    if (button == nullptr) throw std::logic_error("SlideButton needs a Button on its object");
    button_ = button;
    listener_ = button->onClick.AddListener([this] { ToggleSlider(); });
    if (!isHidden) ScheduleHide();
}

void SlideButton::OnDestroy() {
    // The delayed call and the slide's end call back into this view: neither may outlive it. The
    // slide jumps to its end rather than leave the panel half-way.
    hideTween_.Kill();
    slideTween_.Kill(true);
    if (Engine::Button* button = button_.Get(); button != nullptr && listener_) button->onClick.RemoveListener(*listener_);
    listener_.reset();
}

void SlideButton::ScheduleHide() {
    hideTween_ = Tween::DelayedCall(moveTime + showTime, [this] { ToggleSlider(); });
}

void SlideButton::ToggleSlider() {
    if (isMoving_) return;
    hideTween_.Kill();
    Engine::RectTransform* group = moveGroup.Get();
    if (group == nullptr) return;  // nothing left to slide
    isMoving_ = true;
    isHidden = !isHidden;
    const float end = isHidden ? startPosition : targetPosition;
    const bool horizontal = slideType == SlideType::Horizontal;
    const auto get = [group, horizontal] {
        const Engine::Vector2 at = group->anchoredPosition();
        return horizontal ? at.x : at.y;
    };
    const auto set = [group, horizontal](float value) {
        Engine::Vector2 at = group->anchoredPosition();
        (horizontal ? at.x : at.y) = value;
        group->SetAnchoredPosition(at);
    };
    // The tween belongs to the panel: it stops, without calling back, if the panel goes first.
    slideTween_ = Tween::DoFloat(*group, get, set, end, moveTime)
                      .SetEase(Tween::Ease::OutCubic)
                      .SetUpdate(true)
                      .OnComplete([this] { isMoving_ = false; });
    if (!isHidden) ScheduleHide();
}

}  // namespace Game::Proto::One
