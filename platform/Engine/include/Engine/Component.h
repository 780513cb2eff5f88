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

    // Whether this is a Behaviour: known without a cast, since the thousands of components of a
    // scene that goes are each asked.
    bool isBehaviour() const { return isBehaviour_; }

protected:
    Component() = default;
    explicit Component(bool behaviour) : isBehaviour_(behaviour) {}

private:
    friend class SceneObject;
    SceneObject* owner_ = nullptr;
    bool isBehaviour_ = false;
};

}  // namespace Engine
