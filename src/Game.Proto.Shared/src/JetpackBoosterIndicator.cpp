/*
 * Slides a pointer toward the height that matches the booster's remaining fuel, using a track
 * length read once in Start.
 */
#include <Engine/Mathf.h>
#include <Game.Proto.Shared/JetpackBoosterIndicator.h>
#include <Inject/InjectionBinder.h>

#include <cmath>

namespace Game::Proto::Shared {

void JetpackBoosterIndicator::InjectFrom(Inject::InjectionBinder& binder) {
    View::InjectFrom(binder);
    booster_ = binder.GetInstance<JetpackBooster>();
}

void JetpackBoosterIndicator::Start() {
    if (auto* track = slider.Get()) sliderLength_ = track->rect().height;
}

void JetpackBoosterIndicator::Update() {
    Engine::RectTransform* marker = pointer.Get();
    if (marker == nullptr) return;
    Engine::Vector2 position = marker->anchoredPosition();
    const float target = booster_->AmountLeft() * sliderLength_;
    // transitionDuration acts as the share of the gap closed per call, not as seconds: at 0.1, a
    // pointer at 0 with target 200 moves to 20, then 38.
    const float next = position.y + (target - position.y) * transitionDuration;
    // A bad value would persist, as each step starts from the stored position.
    if (!std::isfinite(next)) return;
    position.y = next;
    marker->SetAnchoredPosition(position);
}

}  // namespace Game::Proto::Shared
