#pragma once

#include <Engine/Object.h>
#include <Engine/Runtime.h>
#include <Engine/Scene.h>
#include <Engine/SceneObject.h>

namespace App {

// The behaviour of type T that Runtime::FindObjectOfType finds, for a reader that looks at it every
// frame: the scenes are searched once, and again only when the one found last is gone (destroyed with
// its scene) or no longer what a search would count (switched off, hidden, its scene not loaded). It is
// meant for behaviours a scene holds one of, such as the character or a window: a second one that
// appears while the first still counts is not seen until the first stops counting.
template <class T>
class SceneLookup {
public:
    T* Find(Engine::Runtime& runtime) {
        T* held = held_.Get();
        if (held != nullptr && Counts(runtime, *held)) return held;
        held = runtime.FindObjectOfType<T>();
        held_ = held;
        return held;
    }

private:
    static bool Counts(Engine::Runtime& runtime, const T& behaviour) {
        const Engine::SceneObject& object = behaviour.sceneObject();
        if (object.hidden() || !behaviour.isActiveAndEnabled()) return false;
        const Engine::Scene* scene = object.scene();
        return scene == &runtime.scenes().persistentScene() || (scene != nullptr && scene->isLoaded());
    }

    Engine::Ref<T> held_;
};

}  // namespace App
