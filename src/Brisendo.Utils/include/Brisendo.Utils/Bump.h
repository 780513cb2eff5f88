#pragma once

#include <Engine/Behaviour.h>
#include <Tween/Ease.h>
#include <Tween/TweenHandle.h>

namespace Brisendo::Utils {

// A pulse: the object's scale swells to scaleValue and back, over and over, while it runs. It runs
// whenever the behaviour is enabled, unless manualSwitch leaves starting and stopping to Enabled.
// A stopped pulse leaves the object at scale (1, 1, 1).
class Bump : public Engine::Behaviour {
public:
    float scaleValue = 1.1f;  // meant to lie in [0.5, 2]
    float scaleTime = 0.7f;   // seconds of one swell
    bool manualSwitch = false;
    Tween::Ease ease = Tween::kDefaultEase;

    // Starts (true) or stops (false) the pulse. This switches the pulse only; the behaviour's own
    // enabled flag is SetEnabled.
    void Enabled(bool value);
    // Whether the pulse is running.
    bool Enabled() const { return tween_.IsActive(); }

    void OnEnable() override;
    void OnDisable() override;

private:
    void StartPulse();
    void StopPulse();

    Tween::TweenHandle tween_;
};

}  // namespace Brisendo::Utils
