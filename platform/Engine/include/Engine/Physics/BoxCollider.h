#pragma once

#include <Engine/Physics/Collider.h>

namespace Engine {

// A box given in the object's local space by its centre and size; the object's rotation and scale
// turn and stretch it.
class BoxCollider : public Collider {
public:
    Vector3 center() const { return center_; }
    void SetCenter(Vector3 value);
    Vector3 size() const { return size_; }
    void SetSize(Vector3 value);  // no component may be negative

    Physics::Shape ShapeIn(const Matrix4& objectToSpace) const override;

private:
    Vector3 center_{0.f};
    Vector3 size_{1.f};
};

}  // namespace Engine
