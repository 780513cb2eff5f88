#pragma once

#include <Brisendo.Sounds/IVibrations.h>
#include <Brisendo.Utils/PrefsStoredValue.h>

#include <optional>

namespace Brisendo::Sounds {

// Haptic impacts through the phone's haptics library, behind the player's stored switch "vibrations".
class Vibrations : public IVibrations {
public:
    // Before ApplyDefaultSettings the switch does not exist: reading or writing it is an
    // std::logic_error, and impacts do nothing.
    bool Enabled() const override;
    void SetEnabled(bool enabled) override;
    void LightImpact() override;
    void HeavyImpact() override;
    void ApplyDefaultSettings(bool enabled) override;

private:
    std::optional<Utils::PrefsStoredValue<bool>> enabled_;
};

}  // namespace Brisendo::Sounds
