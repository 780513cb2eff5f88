#pragma once

#include <Engine/Behaviour.h>
#include <Engine/Math.h>
#include <Engine/Object.h>
#include <Engine/SceneObject.h>

namespace Engine {
class Animator;
}

namespace Game::Proto::One {

// The springboard. A perfect jump lands on it; worse ones land short of it (early taps) or beyond it
// (late taps), as far as the score says.
class PerfectJumpTarget final : public Engine::Behaviour {
public:
    // Set in the scene.
    Engine::Ref<Engine::SceneObject> badTargetCloser;
    Engine::Ref<Engine::SceneObject> badTargetFar;
    Engine::Ref<Engine::SceneObject> failTarget;
    Engine::Ref<Engine::Animator> springboardAnimator;

    // The springboard's position moved towards the short target (score < 0) or the far one by |score|.
    Engine::Vector3 GetTargetByPerfectionScore(float score) const;
    void WobbleSpringboard();
    float GetFailHeight() const;
};

}  // namespace Game::Proto::One
