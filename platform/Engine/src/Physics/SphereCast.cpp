// Sphere casts: Bullet's broad phase finds the colliders whose bounds the swept sphere crosses,
// and the exact geometry of each (Geometry.h) gives the distance, point and normal.

#include <Engine/Physics/Collider.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "Geometry.h"
#include "WorldImpl.h"

namespace Engine::Physics {
namespace {

// Serves both broad phase queries, since Bullet's ray callback derives from its box callback. out
// must be set before either runs.
struct CollectObjects : btBroadphaseRayCallback {
    std::vector<const btCollisionObject*>* out = nullptr;
    bool process(const btBroadphaseProxy* proxy) override {
        out->push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return true;
    }
};

// Where a ray from origin along the unit dir leaves the box (infinity when it misses it).
float ExitDistance(Vector3 origin, Vector3 dir, Vector3 min, Vector3 max) {
    // Narrows the stretch of the ray inside the box axis by axis. With a box from 0 to 10, origin
    // (-5, 5, 5) and dir (1, 0, 0), x gives 5 to 15 and the exit is 15. From x = 20 the box lies
    // behind: far becomes -10, less than near's 0, and the result is -1.
    float near = 0.f;
    float far = Infinity;
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to these two faces never crosses them, so the origin alone decides and
        // nothing is divided by zero.
        if (dir[i] == 0.f) {
            if (origin[i] < min[i] || origin[i] > max[i]) return -1.f;
            continue;
        }
        float t0 = (min[i] - origin[i]) / dir[i];
        float t1 = (max[i] - origin[i]) / dir[i];
        if (t0 > t1) std::swap(t0, t1);
        near = std::max(near, t0);
        far = std::min(far, t1);
        if (near > far) return -1.f;
    }
    return far;
}

}  // namespace

// Appends to candidates without clearing, so callers empty it first.
void World::Impl::Candidates(const btVector3& min, const btVector3& max) {
    CollectObjects collect;
    collect.out = &candidates;
    broadphase.aabbTest(min, max, collect);
}

std::size_t World::Impl::SphereCast(Vector3 origin, float radius, Vector3 direction, float maxDistance,
                                    LayerMask layers, QueryTriggerInteraction triggers,
                                    std::vector<RaycastHit>& hits) {
    if (!IsFinite(origin) || !IsFinite(direction)) {
        throw std::invalid_argument("Sphere cast origin and direction must be finite");
    }
    if (!std::isfinite(radius) || radius < 0.f) {
        throw std::invalid_argument("Sphere cast radius must be a finite number, zero or more");
    }
    if (std::isnan(maxDistance)) throw std::invalid_argument("Sphere cast distance must be a number");
    hits.clear();
    // Brings pending scene changes into the shapes and the broad phase before either is asked.
    PushTransforms();
    const bool withTriggers = triggers == QueryTriggerInteraction::Collide ||
                              (triggers == QueryTriggerInteraction::UseGlobal && queriesHitTriggers);
    const float length = glm::length(direction);
    // Without a direction or a distance above zero, only colliders overlapping the sphere where it
    // stands are found.
    const bool sweeps = length > 1e-12f && maxDistance > 0.f;
    const Vector3 dir = length > 1e-12f ? direction / length : Vector3(0.f);

    candidates.clear();
    found.clear();
    if (sweeps) {
        // An endless cast ends where it leaves everything there is.
        btVector3 worldMin;
        btVector3 worldMax;
        broadphase.getBroadphaseAabb(worldMin, worldMax);
        // The centre can pass outside the bounds by up to the radius and still touch something
        // inside.
        const Vector3 reach(radius + 1.f);
        const float exit =
            ExitDistance(origin, dir, FromBullet(worldMin) - reach, FromBullet(worldMax) + reach);
        if (exit < 0.f) return 0;
        // A little further than asked, so that the broad phase's rounding never drops a collider
        // touched at the very end; the exact test keeps to the distance.
        const float distance = std::min(maxDistance, exit) * 1.0001f + 1e-3f;
        const btVector3 from = ToBullet(origin);
        const btVector3 to = ToBullet(origin + dir * distance);
        CollectObjects collect;
        collect.out = &candidates;
        const btVector3 unit = ToBullet(dir);
        for (int i = 0; i < 3; ++i) {
            // Bullet's ray test reads the inverses, signs and length from the callback; a zero
            // component gets a huge inverse instead of a division by zero.
            collect.m_rayDirectionInverse[i] =
                unit[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / unit[i];
            collect.m_signs[i] = collect.m_rayDirectionInverse[i] < 0 ? 1u : 0u;
        }
        collect.m_lambda_max = unit.dot(to - from);
        broadphase.rayTest(from, to, collect, btVector3(-radius, -radius, -radius),
                           btVector3(radius, radius, radius));
    } else {
        Candidates(ToBullet(origin - Vector3(radius)), ToBullet(origin + Vector3(radius)));
    }

    auto consider = [&](int id) {
        const ColliderSlot& p = colliders[id];
        if (p.collider == nullptr) return;
        if ((layers & LayerBit(p.collider->layer())) == 0) return;
        if (!withTriggers && p.collider->isTrigger()) return;
        // Overlap at the start counts as distance 0 and skips the sweep, so the collider is not
        // added twice.
        if (detail::SphereOverlaps(p.shape, origin, radius)) {
            found.push_back(Found{0.f, p.order, id});
            return;
        }
        float t = 0.f;
        if (sweeps && detail::SweepSphere(p.shape, origin, dir, radius, maxDistance, t))
            found.push_back(Found{t, p.order, id});
    };
    for (const btCollisionObject* object : candidates) {
        const int slot = object->getUserIndex();
        if (object->getUserIndex2() == static_cast<int>(ObjectKind::Collider)) {
            consider(slot);
        } else if (object->getUserIndex2() == static_cast<int>(ObjectKind::Body)) {
            // A body's solid colliders share its one object; its triggers have their own.
            for (int m : bodies[slot].members) {
                // Without this check a trigger of the body would be considered here and again
                // through its own object.
                if (colliders[m].inCompound) consider(m);
            }
        }
    }
    // Equal distances fall back on registration order, so ties do not depend on the order the
    // broad phase met the colliders.
    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
        if (a.distance != b.distance) return a.distance < b.distance;
        return a.order < b.order;
    });

    for (const Found& f : found) {
        const ColliderSlot& p = colliders[f.slot];
        RaycastHit& hit = hits.emplace_back();
        hit.collider = Ref<Collider>(p.collider);
        hit.distance = f.distance;
        // Already overlapping, the sphere has no first contact to take a normal from, so it faces
        // back along the cast, or is zero without a direction.
        if (f.distance == 0.f) {
            hit.point = detail::ClosestOnShape(p.shape, origin);
            hit.normal = -dir;
        } else {
            // The distance is how far the centre travels: with radius 1, origin 0 and a wall at x
            // = 5, a cast along x stops at distance 4 and the point is at 5.
            const Vector3 centre = origin + dir * f.distance;
            hit.point = detail::ClosestOnShape(p.shape, centre);
            hit.normal = detail::NormalAt(p.shape, centre, -dir);
        }
    }
    return hits.size();
}

}  // namespace Engine::Physics
