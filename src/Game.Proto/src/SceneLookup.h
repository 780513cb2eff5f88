#pragma once

#include <Engine/Component.h>
#include <Engine/Runtime.h>
#include <Engine/SceneObject.h>

#include <vector>

namespace Game::Proto {

// Every T of the caller's own scene, switched off or not: while a restart swaps gameplay scenes the
// old one may still be loaded, and marks stay off until their jump comes.
template <class T>
std::vector<T*> FindAllInOwnScene(const Engine::Component& caller) {
    std::vector<T*> own;
    for (T* candidate : Engine::Runtime::Current().FindObjectsOfType<T>(true)) {
        if (candidate->sceneObject().scene() == caller.sceneObject().scene()) own.push_back(candidate);
    }
    return own;
}

template <class T>
T* FindInOwnScene(const Engine::Component& caller) {
    const std::vector<T*> own = FindAllInOwnScene<T>(caller);
    return own.empty() ? nullptr : own.front();
}

}  // namespace Game::Proto
