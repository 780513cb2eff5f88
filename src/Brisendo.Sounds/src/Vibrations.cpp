/*
 * Plays haptic impacts only while a stored setting is on; ApplyDefaultSettings must create that
 * setting first, since Enabled and SetEnabled throw without it, while the impacts just stay
 * silent.
 */
#include <Brisendo.Sounds/Vibrations.h>
#include <Sdk/Haptics.h>

#include <stdexcept>

namespace Brisendo::Sounds {
namespace {

const Utils::PrefsStoredValue<bool>& Require(const std::optional<Utils::PrefsStoredValue<bool>>& value) {
    if (!value)
        throw std::logic_error("The vibration setting is used before the game's defaults were applied");
    return *value;
}

}  // namespace

bool Vibrations::Enabled() const { return Require(enabled_).Value(); }

void Vibrations::SetEnabled(bool enabled) {
    // Called for its check alone; the reference it returns is const, so the write goes through
    // enabled_.
    Require(enabled_);
    enabled_->SetValue(enabled);
}

void Vibrations::ApplyDefaultSettings(bool enabled) { enabled_.emplace("vibrations", nullptr, enabled); }

void Vibrations::LightImpact() {
    if (enabled_ && enabled_->Value()) Sdk::Haptics::LightImpact();
}

void Vibrations::HeavyImpact() {
    if (enabled_ && enabled_->Value()) Sdk::Haptics::HeavyImpact();
}

}  // namespace Brisendo::Sounds
