#pragma once

#include <Engine/Behaviour.h>
#include <Engine/Math.h>
#include <Engine/Object.h>
#include <Engine/SceneObject.h>

namespace Game::Proto::One {
class CharacterController;
}

namespace Content {

// Keeps the camera on the character. Until the jump it stands back far enough to show the whole
// run-up, from where the character stands to past the springboard, on any screen shape (a portrait
// phone needs the most room); from the jump on it trails the character's height (and a share of its
// run along x) at a fixed offset, easing in so that the launch and the floor breaks do not jolt it.
class FallCamera final : public Engine::Behaviour {
public:
    Engine::Ref<Engine::SceneObject> target;
    Engine::Vector3 offset{0.f, 2.f, -14.f};
    // Share of the target's x that the camera follows: the run stays in view without the camera
    // swinging across the whole roof.
    float followX = 0.5f;
    // How quickly the camera closes the gap, per second.
    float sharpness = 6.f;

    // The run-up, shown whole while the controller waits for the start or the jump: the world x span
    // to keep on screen (in the plane of the run, z = 0) and the height to centre on. Without a
    // controller the camera only follows.
    Engine::Ref<Game::Proto::One::CharacterController> controller;
    float overviewMinX = 0.f;
    float overviewMaxX = 0.f;
    float overviewY = 0.f;

    void Start() override;
    void LateUpdate() override;

    // Where the camera stands for the overview, or none when it follows.
    bool OverviewPosition(Engine::Vector3& position) const;

private:
    Engine::Vector3 FollowPosition(Engine::Vector3 at) const;
};

}  // namespace Content
