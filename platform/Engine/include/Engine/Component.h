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

    // Whether this is a collider or a rigidbody: physics picks its own parts out of an object's
    // components on every transform change, and a cast per component there costs more than the rest.
    enum class PhysicsPart : unsigned char { None, Collider, Body };
    PhysicsPart physicsPart() const { return physicsPart_; }

    // Whether this is a Behaviour: known without a cast, since the thousands of components of a
    // scene that goes are each asked.
    bool isBehaviour() const { return isBehaviour_; }

protected:
    Component() = default;
    explicit Component(bool behaviour) : isBehaviour_(behaviour) {}
    // Colliders and rigidbodies are behaviours.
    explicit Component(PhysicsPart part) : physicsPart_(part), isBehaviour_(true) {}

private:
    friend class SceneObject;
    SceneObject* owner_ = nullptr;
    PhysicsPart physicsPart_ = PhysicsPart::None;
    bool isBehaviour_ = false;
};

}  // namespace Engine
