#pragma once

namespace Engine {

// The frame clock. "Game time" follows the time scale; "real time" does not. In the headless host
// both are simulated and advance by the fixed step; in the desktop host real time is the wall clock.
struct Time {
    float deltaTime = 0.f;          // scaled (the fixed step while fixed steps run)
    float unscaledDeltaTime = 0.f;
    float time = 0.f;               // scaled seconds since start
    float unscaledTime = 0.f;
    double realtimeSinceStartup = 0.0;
    float fixedDeltaTime = 0.02f;
    float fixedTime = 0.f;
    float timeScale = 1.f;
    int frameCount = 0;
    bool inFixedStep = false;
};

}  // namespace Engine
