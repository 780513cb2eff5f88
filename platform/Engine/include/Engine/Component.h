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

protected:
    Component() = default;
    explicit Component(PhysicsPart part) : physicsPart_(part) {}

private:
    friend class SceneObject;
    SceneObject* owner_ = nullptr;
    PhysicsPart physicsPart_ = PhysicsPart::None;
};

}  // namespace Engine
