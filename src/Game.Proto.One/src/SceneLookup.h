#pragma once

#include <Engine/Component.h>
#include <Engine/Runtime.h>
#include <Engine/SceneObject.h>

namespace Game::Proto::One {

// The T of the caller's own scene: while a restart swaps gameplay scenes the old one may still be
// loaded. Falls back to any T when the scene has none; nullptr when there is none at all.
template <class T>
T* FindInOwnScene(const Engine::Component& caller) {
    const auto found = Engine::Runtime::Current().FindObjectsOfType<T>();
    for (T* candidate : found) {
        if (candidate->sceneObject().scene() == caller.sceneObject().scene()) return candidate;
    }
    return found.empty() ? nullptr : found.front();
}

}  // namespace Game::Proto::One
