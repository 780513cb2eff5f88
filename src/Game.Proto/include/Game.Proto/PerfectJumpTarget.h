#pragma once

#include <Engine/Behaviour.h>
#include <Engine/Math.h>
#include <Engine/Object.h>
#include <Engine/SceneObject.h>

namespace Engine {
class Animator;
}

namespace Game::Proto {

// A springboard of the street. A perfect jump lands on it; worse ones land short of it (early taps)
// or beyond it (late taps), as far as the score says; a failed one ends at its fail spot.
class PerfectJumpTarget final : public Engine::Behaviour {
public:
    // Set in the scene.
    Engine::Ref<Engine::SceneObject> badTargetCloser;
    Engine::Ref<Engine::SceneObject> badTargetFar;
    Engine::Ref<Engine::SceneObject> failTarget;
    Engine::Ref<Engine::Animator> springboardAnimator;

    // From the board towards the short spot by -score (score < 0), else towards the far one by score.
    // A score that is not a number is refused (std::invalid_argument).
    Engine::Vector3 GetTargetByPerfectionScore(float score) const;
    Engine::Vector3 GetFailPosition() const;
    float GetFailHeight() const;
    void WobbleSpringboard();
};

}  // namespace Game::Proto
