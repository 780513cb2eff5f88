#pragma once

#include <Engine/Component.h>
#include <Engine/Math.h>
#include <Engine/SceneObject.h>

#include <type_traits>

// Running an action one frame later on a view is AsyncTools::Extensions::ExecuteInNextFrame
// (AsyncTools/Extensions.h).
namespace Brisendo::Utils::Extensions {

// A uniform random number between range.x (min) and range.y (max), from the engine's random source.
float FromRange(Engine::Vector2 range);

// The object's component of type T, added first if it has none.
template <class T>
T& AddOrGetComponent(Engine::SceneObject& object) {
    static_assert(std::is_base_of_v<Engine::Component, T>, "AddOrGetComponent works on component types");
    if (T* existing = object.GetComponent<T>()) return *existing;
    return object.AddComponent<T>();
}

}  // namespace Brisendo::Utils::Extensions
