#pragma once

namespace Brisendo::Sounds {

// Haptic impacts with the player's switch (a stored setting that exists once the defaults have
// been applied).
class IVibrations {
public:
    virtual ~IVibrations() = default;

    virtual bool Enabled() const = 0;
    virtual void SetEnabled(bool enabled) = 0;
    // Nothing while the switch is off (or before the defaults were applied).
    virtual void LightImpact() = 0;
    virtual void HeavyImpact() = 0;
    virtual void ApplyDefaultSettings(bool enabled) = 0;
};

}  // namespace Brisendo::Sounds
