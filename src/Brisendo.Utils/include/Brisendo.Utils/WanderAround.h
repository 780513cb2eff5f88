#pragma once

#include <Engine/Behaviour.h>
#include <Engine/Math.h>

namespace Brisendo::Utils {

// Lets an object drift gently around its place, in position and rotation, driven by smooth noise.
// It runs after every update of the frame, so it follows an object that something else moves or
// turns: the moved pose becomes the new centre of the drift.
class WanderAround : public Engine::Behaviour {
public:
    Engine::Vector3 TranslateAmplitude{0.2f, 0.2f, 0.2f};
    Engine::Vector3 RotateAmplitude{7.f, 5.f, 7.f};  // degrees
    float TimeScale = 0.1f;
    bool isWorking = false;

    // Takes the current pose as the new centre (as when the behaviour was made) and starts.
    void StartWandering();
    void StopWandering() { isWorking = false; }

    // The centre of the drift: local position and local Euler angles (degrees).
    Engine::Vector3 OriginalPosition() const { return startPosition_; }
    Engine::Vector3 OriginalRotation() const { return startAngles_; }

    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void Initialise();
    // Per axis, amplitude x (1 - 2 x noise) in [-amplitude, amplitude], each axis on its own noise row.
    Engine::Vector3 Noise(Engine::Vector3 amplitude, float time) const;

    float offset_ = 0.f;
    Engine::Vector3 startPosition_{0.f};
    Engine::Vector3 lastPosition_{0.f};
    Engine::Vector3 startAngles_{0.f};
    Engine::Vector3 lastAngles_{0.f};
};

}  // namespace Brisendo::Utils
