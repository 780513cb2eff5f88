#pragma once

#include <Engine/Behaviour.h>
#include <Engine/Object.h>

#include <string>

namespace Engine {
class Animator;
}

namespace Game::Proto::One {

// A scene decoration that reacts to the passing character: when a collider tagged "Player" enters
// this object's trigger volume, `trigger` is set on `animator`.
class AnimationTrigger final : public Engine::Behaviour {
public:
    // Set in the scene.
    Engine::Ref<Engine::Animator> animator;
    std::string trigger;

    void OnTriggerEnter(Engine::Collider& other) override;
};

}  // namespace Game::Proto::One
