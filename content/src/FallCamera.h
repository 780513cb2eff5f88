#pragma once

#include <Engine/Behaviour.h>
#include <Engine/Math.h>
#include <Engine/Object.h>
#include <Engine/SceneObject.h>

namespace Content {

// Keeps the camera on the character: it trails the character's height (and a share of its run
// along x) at a fixed offset, easing in so that the launch and the floor breaks do not jolt it.
class FallCamera final : public Engine::Behaviour {
public:
    Engine::Ref<Engine::SceneObject> target;
    Engine::Vector3 offset{0.f, 2.f, -14.f};
    // Share of the target's x that the camera follows: the run stays in view without the camera
    // swinging across the whole roof.
    float followX = 0.5f;
    // How quickly the camera closes the gap, per second.
    float sharpness = 6.f;

    void LateUpdate() override;
};

}  // namespace Content
