#pragma once

// Between the engine's geometry (glm, exact collider shapes) and Bullet's: conversions, and the
// Bullet shape and pose that stand for a collider.

#include <Engine/BlockCache.h>
#include <Engine/Math.h>
#include <Engine/Physics/Shape.h>
#include <btBulletDynamicsCommon.h>

#include <cstddef>
#include <memory>
#include <new>
#include <utility>

namespace Engine::Physics {

inline btVector3 ToBullet(Vector3 v) { return btVector3(v.x, v.y, v.z); }
inline Vector3 FromBullet(const btVector3& v) { return Vector3(v.x(), v.y(), v.z()); }
inline btQuaternion ToBullet(Quaternion q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline Quaternion FromBullet(const btQuaternion& q) { return Quaternion(q.w(), q.x(), q.y(), q.z()); }

// The Bullet objects and shapes of colliders come and go with their scenes, thousands at a time:
// their memory is kept for the next ones (BlockCache.h) rather than freed and allocated again.
struct CachedDelete {
    std::size_t size = 0;
    template <class T>
    void operator()(T* object) const noexcept {
        object->~T();
        BlockCache::Give(object, size);
    }
};
template <class T>
using Cached = std::unique_ptr<T, CachedDelete>;

template <class T, class... Args>
Cached<T> MakeCached(Args&&... args) {
    static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);
    void* memory = BlockCache::Take(sizeof(T));
    try {
        return Cached<T>(new (memory) T(std::forward<Args>(args)...), CachedDelete{sizeof(T)});
    } catch (...) {
        BlockCache::Give(memory, sizeof(T));
        throw;
    }
}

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
Cached<btCollisionShape> MakeShape(const ShapeDims& dims);
float VolumeOf(const ShapeDims& dims);
// The radius of the largest sphere inside the shape: how far a body may move in one step before it
// needs a swept test to not pass through things.
float InnerRadiusOf(const ShapeDims& dims);

bool IsFinite(Vector3 v);
bool IsFinite(Quaternion q);

}  // namespace Engine::Physics
