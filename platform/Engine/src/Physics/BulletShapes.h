#pragma once

// Between the engine's geometry (glm, exact collider shapes) and Bullet's: conversions, and the
// Bullet shape and pose that stand for a collider.

#include <Engine/Math.h>
#include <Engine/Physics/Shape.h>
#include <btBulletDynamicsCommon.h>

#include <memory>

namespace Engine::Physics {

inline btVector3 ToBullet(Vector3 v) { return btVector3(v.x, v.y, v.z); }
inline Vector3 FromBullet(const btVector3& v) { return Vector3(v.x(), v.y(), v.z()); }
inline btQuaternion ToBullet(Quaternion q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline Quaternion FromBullet(const btQuaternion& q) { return Quaternion(q.w(), q.x(), q.y(), q.z()); }

// The measures a Bullet shape is built from; a shape is built again only when they change.
struct ShapeDims {
    Shape::Kind kind = Shape::Kind::Point;
    Vector3 half{0.f};   // box
    float radius = 0.f;  // sphere, capsule
    float length = 0.f;  // capsule: the segment between the two caps' centres
    bool operator==(const ShapeDims&) const = default;
};

ShapeDims DimsOf(const Shape& shape);
// Where the Bullet shape sits: a box turned along its axes, a capsule with its segment along y.
btTransform PoseOf(const Shape& shape);
std::unique_ptr<btCollisionShape> MakeShape(const ShapeDims& dims);
float VolumeOf(const ShapeDims& dims);
// The radius of the largest sphere inside the shape: how far a body may move in one step before it
// needs a swept test to not pass through things.
float InnerRadiusOf(const ShapeDims& dims);

bool IsFinite(Vector3 v);
bool IsFinite(Quaternion q);

}  // namespace Engine::Physics
