#pragma once

#include <Engine/Behaviour.h>
#include <Engine/Object.h>
#include <Engine/Ui/Event.h>
#include <Tween/TweenHandle.h>

#include <cstdint>

namespace Engine {
class Text;
}

namespace Brisendo::Ui {

// A number on screen that counts up (or down) to its new value. The text is the one on the same
// object. At most one count-up runs: a new change first finishes the running one, which shows its
// own end value, then counts on from there.
class AnimatedValue final : public Engine::Behaviour {
public:
    // Seconds a count-up takes.
    float speed = 1.f;
    Engine::Ref<Engine::Text> text;
    // Raised when a count-up ends, also when a new change finishes it early.
    Engine::Event<> AnimationComplete;

    void Awake() override;

    std::int32_t Value() const { return amount_; }
    void SetValue(std::int32_t value);
    float TimeToAnimate() const { return speed; }
    // The number shown now.
    std::int32_t CurrentValue() const { return curValue_; }

    // Does nothing once the component is on its way to destruction. Sums beyond the 32-bit range
    // stop at its ends.
    void Add(std::int32_t delta);

private:
    void Show(std::int32_t value);
    void FindText();

    std::int32_t amount_ = 0;
    std::int32_t curValue_ = 0;
    Tween::TweenHandle countUp_;
};

}  // namespace Brisendo::Ui
