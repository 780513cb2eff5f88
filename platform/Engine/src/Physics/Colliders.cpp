/*
 * Box, sphere and capsule colliders: setters that check a value, store it and report the change,
 * and ShapeIn, which places the collider in the space a matrix leads to. Each ShapeIn first splits
 * the matrix with FrameOf into origin, unit axes and scales, then places the centre with PointIn
 * and scales the sizes. The same code serves world space and a body's own frame, as only the
 * matrix differs. A rejected value throws before anything is stored, so the collider stays as it
 * was.
 */
#include <Engine/Physics/BoxCollider.h>
#include <Engine/Physics/CapsuleCollider.h>
#include <Engine/Physics/SphereCollider.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Engine {
namespace {

bool IsFinite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

void RequireFinite(Vector3 v, const char* what) {
    if (!IsFinite(v)) throw std::invalid_argument(std::string(what) + " must be finite");
}

// Zero is allowed, giving a flat or point-like collider; MakeShape raises such sizes for Bullet.
void RequireSize(float value, const char* what) {
    if (!std::isfinite(value) || value < 0.f) {
        throw std::invalid_argument(std::string(what) + " must be a finite number, zero or more");
    }
}

// The world matrix's columns: the object's axes in world space, each as long as its scale.
struct Frame {
    Vector3 origin;
    Vector3 axis[3];
    float scale[3];
};

Frame FrameOf(const Matrix4& m) {
    Frame f;
    f.origin = Vector3(m[3]);
    static const Vector3 kUnit[3] = {Vector3(1, 0, 0), Vector3(0, 1, 0), Vector3(0, 0, 1)};
    for (int i = 0; i < 3; ++i) {
        const Vector3 column(m[i]);
        f.scale[i] = glm::length(column);
        // A column (3, 4, 0) gives scale 5 and axis (0.6, 0.8, 0). An axis scaled to zero has no
        // direction left, so a unit axis stands in and avoids dividing by zero.
        f.axis[i] = f.scale[i] > 0.f ? column / f.scale[i] : kUnit[i];
    }
    return f;
}

Vector3 PointIn(const Frame& f, Vector3 local) {
    return f.origin + f.axis[0] * (local.x * f.scale[0]) + f.axis[1] * (local.y * f.scale[1]) +
           f.axis[2] * (local.z * f.scale[2]);
}

}  // namespace

void BoxCollider::SetCenter(Vector3 value) {
    RequireFinite(value, "Box collider centre");
    center_ = value;
    GeometryChanged();
}

void BoxCollider::SetSize(Vector3 value) {
    RequireSize(value.x, "Box collider size");
    RequireSize(value.y, "Box collider size");
    RequireSize(value.z, "Box collider size");
    size_ = value;
    GeometryChanged();
}

Physics::Shape BoxCollider::ShapeIn(const Matrix4& objectToSpace) const {
    const Frame f = FrameOf(objectToSpace);
    Physics::Shape s;
    s.kind = Physics::Shape::Kind::Box;
    s.a = PointIn(f, center_);
    for (int i = 0; i < 3; ++i) {
        s.axes[i] = f.axis[i];
        // Scale is a length and so never negative, which keeps the half sizes from turning
        // negative on a mirrored object.
        s.half[i] = 0.5f * size_[i] * f.scale[i];
    }
    return s;
}

void SphereCollider::SetCenter(Vector3 value) {
    RequireFinite(value, "Sphere collider centre");
    center_ = value;
    GeometryChanged();
}

void SphereCollider::SetRadius(float value) {
    RequireSize(value, "Sphere collider radius");
    radius_ = value;
    GeometryChanged();
}

Physics::Shape SphereCollider::ShapeIn(const Matrix4& objectToSpace) const {
    const Frame f = FrameOf(objectToSpace);
    Physics::Shape s;
    s.kind = Physics::Shape::Kind::Point;
    s.a = PointIn(f, center_);
    // A ball can't become an ellipsoid, so the largest scale counts: radius 0.5 under scale (1, 2,
    // 3) becomes 1.5.
    s.radius = radius_ * std::max({f.scale[0], f.scale[1], f.scale[2]});
    return s;
}

void CapsuleCollider::SetCenter(Vector3 value) {
    RequireFinite(value, "Capsule collider centre");
    center_ = value;
    GeometryChanged();
}

void CapsuleCollider::SetRadius(float value) {
    RequireSize(value, "Capsule collider radius");
    radius_ = value;
    GeometryChanged();
}

void CapsuleCollider::SetHeight(float value) {
    RequireSize(value, "Capsule collider height");
    height_ = value;
    GeometryChanged();
}

void CapsuleCollider::SetDirection(int axis) {
    if (axis < 0 || axis > 2)
        throw std::invalid_argument("Capsule collider direction must be 0 (x), 1 (y) or 2 (z)");
    direction_ = axis;
    GeometryChanged();
}

Physics::Shape CapsuleCollider::ShapeIn(const Matrix4& objectToSpace) const {
    const Frame f = FrameOf(objectToSpace);
    const int along = direction_;
    // The two axes other than the capsule's own: direction 1 (y) looks at 2 (z) and 0 (x), and the
    // larger scale keeps the cross-section round.
    const float across = std::max(f.scale[(along + 1) % 3], f.scale[(along + 2) % 3]);
    Physics::Shape s;
    s.kind = Physics::Shape::Kind::Segment;
    s.radius = radius_ * across;
    // Height includes both caps. At scale 1, height 2 and radius 0.5 leave a half segment of 0.5;
    // height 0.5 would give -0.25, so it stops at 0 and the capsule becomes a ball with a equal to
    // b.
    const float halfSegment = std::max(0.f, 0.5f * height_ * f.scale[along] - s.radius);
    const Vector3 centre = PointIn(f, center_);
    s.a = centre - f.axis[along] * halfSegment;
    s.b = centre + f.axis[along] * halfSegment;
    return s;
}

}  // namespace Engine
