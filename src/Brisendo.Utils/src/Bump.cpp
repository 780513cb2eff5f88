/*
 * Pulses an object's scale with an endless back-and-forth tween; starting always stops the
 * previous pulse first, so one tween at most is held.
 */
#include <Brisendo.Utils/Bump.h>
#include <Engine/Transform.h>
#include <Tween/Tween.h>

namespace Brisendo::Utils {

void Bump::Enabled(bool value) {
    if (value) {
        StartPulse();
    } else {
        StopPulse();
    }
}

void Bump::OnEnable() {
    if (!manualSwitch) StartPulse();
}

void Bump::OnDisable() { StopPulse(); }

void Bump::StartPulse() {
    StopPulse();
    tween_ = Tween::DoScale(transform(), Engine::Vector3(1.f) * scaleValue, scaleTime)
                 .SetEase(ease)
                 .SetLoops(-1, Tween::LoopType::Yoyo);
}

void Bump::StopPulse() {
    tween_.Kill();
    tween_.Rewind();
    tween_ = {};
    // The resting scale is one on every axis, whatever the object had before.
    transform().SetLocalScale(Engine::Vector3(1.f));
}

}  // namespace Brisendo::Utils
