#pragma once

#include <Engine/Behaviour.h>
#include <Engine/Physics/Bounds.h>
#include <Engine/Physics/Shape.h>

#include <string>

namespace Engine {

class Rigidbody;
namespace Physics {
class World;
}

// A physics shape on a scene object. It takes part in queries, contacts and triggers while its
// object is active and the collider is enabled; the physics world of the runtime tracks it from
// OnEnable to OnDisable. A collider without a Rigidbody at or above its object is static: it
// holds bodies up and moves only when its transform is moved.
class Collider : public Behaviour {
public:
    ~Collider() override;

    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool value);

    // One of 32 layers (0 at first); casts take a mask of the layers they see, so that a caster
    // can leave out its own colliders.
    int layer() const { return layer_; }
    void SetLayer(int value);  // 0 to 31

    // How much of the speed into a contact comes back out of it, from 0 (none, at first) to 1. Of
    // two colliders in contact the bouncier one counts.
    float bounciness() const { return bounciness_; }
    void SetBounciness(float value);

    // The world-space box around the collider, computed from the current transform.
    Bounds bounds() const;
    // The point of the collider nearest to position (position itself when it lies inside).
    Vector3 ClosestPoint(Vector3 position) const;
    // The nearest enabled Rigidbody on this object or above it, or null for a static collider.
    Rigidbody* attachedRigidbody() const;
    bool CompareTag(const std::string& tag) const;

    // The collider's geometry in world space, from the current transform.
    Physics::Shape worldShape() const;
    // The collider's geometry under a given object-to-space matrix (the world matrix gives
    // worldShape; the world reads bodies' colliders in their body's own frame).
    virtual Physics::Shape ShapeIn(const Matrix4& objectToSpace) const = 0;

    void OnEnable() final;
    void OnDisable() final;

protected:
    Collider() : Behaviour(PhysicsPart::Collider) {}
    // Subclasses call this when their own geometry (centre, size, radius...) changes.
    void GeometryChanged();

private:
    friend class Physics::World;
    bool isTrigger_ = false;
    int layer_ = 0;
    float bounciness_ = 0.f;
    int slot_ = -1;  // place in the physics world while registered
};

}  // namespace Engine
