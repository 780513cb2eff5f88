#pragma once

#include <Engine/Behaviour.h>
#include <Engine/Math.h>

namespace Game::Proto {

// What makes the jump under way fail. The controller asks the fail object of the current jump once
// per frame while that jump is still open, with the character's position.
//
// The plain plane fails once the character is past it (its x exceeds the plane's).
class FailPlane : public Engine::Behaviour {
public:
    virtual bool HaveFailed(Engine::Vector3 position);
};

// Fails when the character has come down beside it: horizontally within ten times the marker's
// horizontal scale of it, and below it.
class FailJumpMarker final : public FailPlane {
public:
    static constexpr float kReachPerScale = 10.f;
    bool HaveFailed(Engine::Vector3 position) override;
};

// Fails once the jump has been open longer than `time`: every question adds the frame's game time.
class FailTimer final : public FailPlane {
public:
    float time = 1.f;  // set in the scene
    float timer = 0.f;

    bool HaveFailed(Engine::Vector3 position) override;
};

}  // namespace Game::Proto
