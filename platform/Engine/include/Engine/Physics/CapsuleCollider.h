#pragma once

#include <Engine/Physics/Collider.h>

namespace Engine {

// A capsule given in local space: centre, radius, total height (end to end, caps included) and the
// local axis it lies along (0 = x, 1 = y, 2 = z). The height follows the scale along that axis,
// the radius the larger scale of the other two.
class CapsuleCollider : public Collider {
public:
    Vector3 center() const { return center_; }
    void SetCenter(Vector3 value);
    float radius() const { return radius_; }
    void SetRadius(float value);  // zero or more
    float height() const { return height_; }
    void SetHeight(float value);  // zero or more; below twice the radius the capsule is a sphere
    int direction() const { return direction_; }
    void SetDirection(int axis);  // 0, 1 or 2

    Physics::Shape ShapeIn(const Matrix4& objectToSpace) const override;

private:
    Vector3 center_{0.f};
    float radius_ = 0.5f;
    float height_ = 2.f;
    int direction_ = 1;
};

}  // namespace Engine
