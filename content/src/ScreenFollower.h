#pragma once

#include <Engine/Behaviour.h>
#include <Engine/Camera.h>
#include <Engine/Math.h>
#include <Engine/Object.h>
#include <Engine/SceneObject.h>

namespace Content {

// Keeps a UI object of a screen canvas over a point of the world as the camera shows it: the upgrade
// effects of the start screen fly to the character wherever the camera frames it.
class ScreenFollower final : public Engine::Behaviour {
public:
    Engine::Ref<Engine::Camera> camera;
    Engine::Ref<Engine::SceneObject> target;
    Engine::Vector3 offset{0.f};  // from the target's origin, in the world

    void LateUpdate() override;
};

}  // namespace Content
