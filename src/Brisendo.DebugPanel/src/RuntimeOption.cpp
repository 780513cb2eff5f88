/*
 * Models a named number with a range and a default, whose value is stored in the preferences under
 * that name. The constructor rejects an unusable range, Init picks the stored value or the
 * default, and UpdateWith clamps, notifies and stores, in that order.
 */
#include <Brisendo.DebugPanel/RuntimeOption.h>
#include <Engine/Guard.h>
#include <Engine/Log.h>
#include <Engine/Runtime.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <utility>

namespace Brisendo::DebugPanel {

RuntimeOption::RuntimeOption(std::string name, float min, float max, float defaultValue,
                             std::function<void(float)> onValueChanged)
    : Name(std::move(name)),
      Min(min),
      Max(max),
      Default(defaultValue),
      Value(defaultValue),
      OnValueChanged(std::move(onValueChanged)) {
    // Checked first because comparisons with NaN are false, so NaN would pass both range checks
    // below.
    if (!std::isfinite(min) || !std::isfinite(max) || !std::isfinite(defaultValue))
        throw std::invalid_argument("The range and default of the option " + Name +
                                    " must be finite numbers");
    if (min > max) throw std::invalid_argument("The option " + Name + " has a minimum above its maximum");
    if (defaultValue < min || defaultValue > max)
        throw std::invalid_argument("The default of the option " + Name + " is outside its range");
}

void RuntimeOption::Init() {
    const Engine::KeyValueStore& store = Engine::Runtime::Current().prefs();
    float value = Default;
    if (store.HasKey(Name)) {
        // With NaN as the fallback, getting it back leads to the default just as a stored NaN
        // does.
        const float stored = store.GetFloat(Name, std::numeric_limits<float>::quiet_NaN());
        // A hand-edited or foreign entry must not take the game down; the default replaces it.
        if (std::isfinite(stored)) {
            value = stored;
        } else {
            Engine::Log::Warning("The stored value of the option " + Name +
                                 " is not a number; its default is used");
        }
    }
    // Going through UpdateWith clamps a stored value from outside the range and also applies it
    // through the callback.
    UpdateWith(value);
}

void RuntimeOption::UpdateWith(float value) {
    if (!std::isfinite(value))
        throw std::invalid_argument("The option " + Name + " takes only finite numbers");
    // With a range of 0 to 2, 2.5 becomes 2 and -1 becomes 0.
    Value = std::min(std::max(value, Min), Max);
    if (OnValueChanged) {
        const float applied = Value;
        // Guarded so that a failing callback does not keep the value from being stored.
        Engine::Guarded("Option " + Name, "OnValueChanged", [&] { OnValueChanged(applied); });
    }
    Engine::Runtime::Current().prefs().SetFloat(Name, Value);
}

}  // namespace Brisendo::DebugPanel
