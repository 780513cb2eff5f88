#pragma once

#include <Engine/Physics/Collider.h>

namespace Engine {

// A sphere given in local space by its centre and radius; the radius follows the largest scale
// of the object so that the shape stays a sphere.
class SphereCollider : public Collider {
public:
    Vector3 center() const { return center_; }
    void SetCenter(Vector3 value);
    float radius() const { return radius_; }
    void SetRadius(float value);  // zero or more

    Physics::Shape ShapeIn(const Matrix4& objectToSpace) const override;

private:
    Vector3 center_{0.f};
    float radius_ = 0.5f;
};

}  // namespace Engine
