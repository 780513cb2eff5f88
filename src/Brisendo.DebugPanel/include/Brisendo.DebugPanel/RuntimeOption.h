#pragma once

#include <functional>
#include <string>

namespace Brisendo::DebugPanel {

// One named numeric setting a developer moves on a slider. Its value is kept across runs in the
// engine's key-value store under Name, and applied through OnValueChanged.
class RuntimeOption {
public:
    // The range must be finite and ordered, and the default inside it (std::invalid_argument).
    RuntimeOption(std::string name, float min, float max, float defaultValue,
                  std::function<void(float)> onValueChanged = {});

    std::string Name;
    float Min;
    float Max;
    float Default;
    float Value;
    std::function<void(float)> OnValueChanged;

    // Takes the stored value (or Default when there is none, or it is not a finite number) and
    // applies it as UpdateWith does.
    void Init();
    // Clamps to [Min, Max], keeps it as Value, applies it and stores it. Not a number, or an
    // infinity, is refused (std::invalid_argument) and changes nothing. A failing OnValueChanged is
    // logged; the value is still kept and stored.
    void UpdateWith(float value);
};

}  // namespace Brisendo::DebugPanel
