#pragma once

#include <Engine/Animation/Animator.h>
#include <Game.Proto/CharacterController.h>

#include <stdexcept>

namespace Game::Proto {

// The controller the animator belongs to: on the animator's object or above it.
inline CharacterController& CharacterOf(const Engine::Animator& animator) {
    for (Engine::Transform* node = &animator.sceneObject().transform(); node != nullptr; node = node->parent()) {
        if (auto* controller = node->sceneObject().GetComponent<CharacterController>()) return *controller;
    }
    throw std::logic_error("The animator of " + animator.sceneObject().name() +
                           " belongs to no triple-jump CharacterController");
}

}  // namespace Game::Proto
