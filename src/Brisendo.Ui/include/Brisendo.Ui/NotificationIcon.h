#pragma once

#include <Engine/Behaviour.h>
#include <Engine/Object.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Engine {
class Text;
}

namespace Brisendo::Ui {

// A badge that shows the sum of named counters: it pops in when the sum becomes non-zero and shrinks
// away (its object staying active) when it returns to zero.
class NotificationIcon final : public Engine::Behaviour {
public:
    void Awake() override;

    // Replaces the counter `key` and shows the new sum.
    void Set(const std::string& key, std::int32_t val);
    void SetValue(std::int32_t val) { Set("_", val); }
    std::int32_t Value() const { return value_; }
    // Deactivates the badge at once.
    void QuickHide();

    bool IsShown() const { return currentValue_; }
    Engine::Text* text() const { return text_.Get(); }

private:
    void Init();
    void ApplyVisibility(bool shown, const std::string& message);

    Engine::Ref<Engine::Text> text_;
    bool initialised_ = false;
    bool currentValue_ = false;
    std::int32_t value_ = 0;
    std::vector<std::pair<std::string, std::int32_t>> values_;
};

}  // namespace Brisendo::Ui
