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
// OnEnable to OnDisable.
class Collider : public Behaviour {
public:
    ~Collider() override;

    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool value) { isTrigger_ = value; }

    // The world-space box around the collider, computed from the current transform.
    Bounds bounds() const;
    // The point of the collider nearest to position (position itself when it lies inside).
    Vector3 ClosestPoint(Vector3 position) const;
    // The nearest enabled Rigidbody on this object or above it, or null for a static collider.
    Rigidbody* attachedRigidbody() const;
    bool CompareTag(const std::string& tag) const;

    // The collider's geometry in world space, from the current transform.
    virtual Physics::Shape worldShape() const = 0;

    void OnEnable() final;
    void OnDisable() final;

protected:
    Collider() = default;
    // Subclasses call this when their own geometry (centre, size, radius...) changes.
    void GeometryChanged();

private:
    friend class Physics::World;
    bool isTrigger_ = false;
    int proxy_ = -1;  // slot in the physics world while registered
};

}  // namespace Engine
