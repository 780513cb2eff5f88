#pragma once

namespace Engine {

// How fast game time runs against real time. Only a finite, non-negative factor is taken: anything
// else is logged and the factor stays as it was, since one NaN would stop game time for good (no
// fixed step would run again, every game-time wait would hang).
class TimeScale {
public:
    TimeScale() = default;
    TimeScale& operator=(float value);
    operator float() const { return value_; }
    float value() const { return value_; }

private:
    float value_ = 1.f;
};

// The frame clock. "Game time" follows the time scale; "real time" does not. In the headless host
// both are simulated and advance by the fixed step; in the desktop host real time is the wall clock.
// The clocks accumulate in double (a float stops advancing after about six days at 60 frames a
// second); the float fields hand out the same values for code that reads floats.
struct Time {
    float deltaTime = 0.f;          // scaled (the fixed step while fixed steps run)
    float unscaledDeltaTime = 0.f;
    float time = 0.f;               // scaled seconds since start
    float unscaledTime = 0.f;
    double timeAsDouble = 0.0;
    double unscaledTimeAsDouble = 0.0;
    double realtimeSinceStartup = 0.0;
    float fixedDeltaTime = 0.02f;
    float fixedTime = 0.f;
    double fixedTimeAsDouble = 0.0;
    TimeScale timeScale;
    int frameCount = 0;
    bool inFixedStep = false;
};

}  // namespace Engine
