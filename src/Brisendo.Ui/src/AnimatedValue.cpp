/*
 * Keeps a total and the number on screen, and tweens the second towards the first. SetValue hands
 * Add a difference; Add moves the total at once and starts the tween. Each tick updates the shown
 * number and the text, and completion sets both to the target before listeners are told.
 */
#include <Brisendo.Ui/AnimatedValue.h>
#include <Engine/Guard.h>
#include <Engine/SceneObject.h>
#include <Engine/Ui/Text.h>
#include <Tween/Tween.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace Brisendo::Ui {
namespace {
// Callers add in 64 bits and clamp here, so 2147483647 + 1 stays 2147483647.
std::int32_t Saturated(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}
}  // namespace

void AnimatedValue::Awake() { FindText(); }

void AnimatedValue::FindText() {
    if (!text) text = GetComponent<Engine::Text>();
}

void AnimatedValue::SetValue(std::int32_t value) {
    // Setting the current value passes 0, which still starts a count-up and so leads to
    // AnimationComplete.
    Add(Saturated(static_cast<std::int64_t>(value) - amount_));
}

void AnimatedValue::Show(std::int32_t value) {
    FindText();
    if (text) text->SetText(std::to_string(value));
}

void AnimatedValue::Add(std::int32_t delta) {
    if (sceneObject().destroyRequested()) return;
    // The running count-up ends first, at its own end value, so the new one starts from there.
    if (countUp_.IsActive()) countUp_.Complete();
    amount_ = Saturated(static_cast<std::int64_t>(amount_) + delta);
    const std::int32_t target = amount_;
    Engine::Ref<AnimatedValue> self(this);
    countUp_ = Tween::DoValue(static_cast<float>(curValue_), static_cast<float>(target), speed,
                              [self](float value) {
                                  if (!self) return;
                                  // The fraction is cut towards zero: 7.9 shows 7, -7.9 shows -7.
                                  self->curValue_ = Saturated(static_cast<std::int64_t>(std::trunc(value)));
                                  self->Show(self->curValue_);
                              })
                   .SetEase(Tween::Ease::OutCubic)
                   .SetTarget(*this)
                   .OnComplete([self, target] {
                       if (!self) return;
                       // A float cannot hold every large integer (16777217 becomes 16777216), so
                       // the end value comes from the captured integer.
                       self->curValue_ = target;
                       self->Show(target);
                       Engine::Guarded(self->sceneObject().name(), "AnimationComplete",
                                       [&] { self->AnimationComplete.Invoke(); });
                   });
}

}  // namespace Brisendo::Ui
