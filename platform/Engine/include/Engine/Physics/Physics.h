#pragma once

// The physics of the engine: colliders (BoxCollider, SphereCollider, CapsuleCollider), bodies
// (Rigidbody), joints (HingeJoint, ConeTwistJoint), sphere casts and trigger events, run by the
// physics world of the current runtime (World.h) on the Bullet physics library.

#include <Engine/Math.h>
#include <Engine/Object.h>

#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

namespace Engine {
class Collider;
}

namespace Engine::Physics {

// Whether a query reports trigger colliders.
enum class QueryTriggerInteraction {
    UseGlobal,  // the world's queriesHitTriggers setting
    Ignore,
    Collide
};

struct RaycastHit {
    Ref<Collider> collider;
    // How far the sphere travelled before touching; 0 for a collider that it overlapped at the start.
    float distance = 0.f;
    // The touched point on the collider's surface. For a collider overlapped at the start: the
    // point of the collider nearest to the cast's origin (the origin itself when inside).
    Vector3 point{0.f};
    // Pointing away from the collider at the point; against the cast direction for start overlaps.
    Vector3 normal{0.f};
};

inline constexpr float Infinity = std::numeric_limits<float>::infinity();

// A set of collider layers: bit n stands for layer n.
using LayerMask = std::uint32_t;
inline constexpr LayerMask AllLayers = ~LayerMask{0};
inline constexpr LayerMask LayerBit(int layer) { return LayerMask{1} << layer; }

// Sweeps a sphere of the given radius from origin along direction (any length but zero) over
// maxDistance, and returns every collider of the given layers that it touches, nearest first (ties
// in registration order). Colliders already overlapping the sphere at the origin are reported at
// distance 0. Disabled colliders and colliders of inactive objects take no part. A zero direction
// or a negative distance sweeps nothing and reports only the colliders at the origin. Throws
// std::invalid_argument for a negative radius or values that are not numbers (origin, direction
// and radius must also be finite).
std::vector<RaycastHit> SphereCastAll(Vector3 origin, float radius, Vector3 direction,
                                      float maxDistance = Infinity, LayerMask layers = AllLayers,
                                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
std::vector<RaycastHit> SphereCastAll(Vector3 origin, float radius, Vector3 direction, float maxDistance,
                                      QueryTriggerInteraction triggers);
// The same cast into a buffer that the caller keeps: hits is cleared and filled, and keeps its
// capacity, so that a cast made every frame allocates nothing once the buffer has grown. Returns
// the number of hits.
std::size_t SphereCastNonAlloc(Vector3 origin, float radius, Vector3 direction, std::vector<RaycastHit>& hits,
                               float maxDistance = Infinity, LayerMask layers = AllLayers,
                               QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

// Settings of the current runtime's physics world (see World).
Vector3 gravity();
void SetGravity(Vector3 value);
void SyncTransforms();

}  // namespace Engine::Physics
