#pragma once

#include <Engine/Object.h>

namespace Engine {

class SceneObject;
class Transform;

// Anything attached to a scene object. The object owns its components.
class Component : public Object {
public:
    SceneObject& sceneObject() const { return *owner_; }
    Transform& transform() const;

    template <class T>
    T* GetComponent() const;

protected:
    Component() = default;

private:
    friend class SceneObject;
    SceneObject* owner_ = nullptr;
};

}  // namespace Engine
