/*
 * Turns an exact collider shape into what Bullet needs in its place: DimsOf reads the measures,
 * MakeShape builds a shape from them around its own origin, and PoseOf gives the transform that
 * puts it where the collider is. Rebuild in Bodies.cpp runs these for each solid collider of a
 * body, then shares out mass by VolumeOf and sets up the swept test from InnerRadiusOf. Only
 * MakeShape raises tiny sizes; the volume and inner radius come from the true ones.
 */
#include "BulletShapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Engine::Physics {
namespace {

// Bullet needs some size to work with; the exact geometry of queries keeps the true one.
constexpr float kSmallest = 1e-4f;

}  // namespace

bool IsFinite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool IsFinite(Quaternion q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

// Measures that a kind does not use stay zero, so comparing two ShapeDims is not upset by them.
ShapeDims DimsOf(const Shape& shape) {
    ShapeDims d;
    d.kind = shape.kind;
    switch (shape.kind) {
        case Shape::Kind::Box:
            d.half = shape.half;
            break;
        case Shape::Kind::Point:
            d.radius = shape.radius;
            break;
        case Shape::Kind::Segment:
            d.radius = shape.radius;
            d.length = glm::length(shape.b - shape.a);
            break;
    }
    return d;
}

btTransform PoseOf(const Shape& shape) {
    btTransform pose = btTransform::getIdentity();
    switch (shape.kind) {
        case Shape::Kind::Box: {
            // A sheared transform gives axes that are not quite square to each other; Bullet needs
            // a rotation.
            btVector3 x = ToBullet(shape.axes[0]);
            btVector3 y = ToBullet(shape.axes[1]);
            x.normalize();
            // Takes out the part of y that lies along x: x (1, 0, 0) and y (0.6, 0.8, 0) leave (0,
            // 0.8, 0), which becomes (0, 1, 0).
            y = (y - x * x.dot(y)).normalized();
            // The shape's third axis is not read. The cross product is right-handed even for a
            // mirrored object, and a box looks the same with z flipped.
            const btVector3 z = x.cross(y);
            // btMatrix3x3 takes its numbers row by row, so the axes end up as columns.
            pose.setBasis(btMatrix3x3(x.x(), y.x(), z.x(), x.y(), y.y(), z.y(), x.z(), y.z(), z.z()));
            pose.setOrigin(ToBullet(shape.a));
            break;
        }
        case Shape::Kind::Point:
            pose.setOrigin(ToBullet(shape.a));
            break;
        case Shape::Kind::Segment: {
            const btVector3 a = ToBullet(shape.a);
            const btVector3 b = ToBullet(shape.b);
            pose.setOrigin((a + b) * btScalar(0.5));
            const btVector3 along = b - a;
            // A segment of almost no length has no direction to normalize; the capsule is then
            // practically a ball and keeps the identity rotation.
            if (along.length2() > btScalar(1e-12)) {
                const btVector3 y = along.normalized();
                btVector3 x;
                btVector3 z;
                btPlaneSpace1(y, z, x);  // y × z = x, so (x, y, z) turns the right way
                pose.setBasis(btMatrix3x3(x.x(), y.x(), z.x(), x.y(), y.y(), z.y(), x.z(), y.z(), z.z()));
            }
            break;
        }
    }
    return pose;
}

Cached<btCollisionShape> MakeShape(const ShapeDims& d) {
    switch (d.kind) {
        case Shape::Kind::Box:
            return MakeCached<btBoxShape>(btVector3(
                std::max(d.half.x, kSmallest), std::max(d.half.y, kSmallest), std::max(d.half.z, kSmallest)));
        case Shape::Kind::Point:
            return MakeCached<btSphereShape>(std::max(d.radius, kSmallest));
        case Shape::Kind::Segment:
            // Bullet's capsule height is the distance between the cap centres, so the length goes
            // in without the radii.
            return MakeCached<btCapsuleShape>(std::max(d.radius, kSmallest), d.length);
    }
    return nullptr;
}

float VolumeOf(const ShapeDims& d) {
    constexpr float pi = std::numbers::pi_v<float>;
    switch (d.kind) {
        case Shape::Kind::Box:
            return 8.f * d.half.x * d.half.y * d.half.z;
        case Shape::Kind::Point:
            return 4.f / 3.f * pi * d.radius * d.radius * d.radius;
        case Shape::Kind::Segment:
            // A cylinder and two half balls: radius 1 and length 3 give pi × (3 + 4/3), about
            // 13.6.
            return pi * d.radius * d.radius * (d.length + 4.f / 3.f * d.radius);
    }
    return 0.f;
}

// A box flat along one axis gives 0, for which Rebuild leaves the swept test off.
float InnerRadiusOf(const ShapeDims& d) {
    if (d.kind == Shape::Kind::Box) return std::min({d.half.x, d.half.y, d.half.z});
    return d.radius;
}

}  // namespace Engine::Physics
