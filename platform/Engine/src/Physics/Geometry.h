#pragma once

// Distances, overlaps and sweeps between collider shapes (cores grown by a radius).

#include <Engine/Physics/Bounds.h>
#include <Engine/Physics/Shape.h>

namespace Engine::Physics::detail {

Bounds ShapeBounds(const Shape& shape);

// The point of the shape's core nearest to p.
Vector3 ClosestOnCore(const Shape& shape, Vector3 p);
// The point of the shape (core plus radius) nearest to p; p itself when it lies inside.
Vector3 ClosestOnShape(const Shape& shape, Vector3 p);

struct Contact {
    Vector3 normal{0.f};  // unit, pointing from the second shape towards the first
    float depth = 0.f;    // how far the first shape must move along normal to stop overlapping
};

// True when the shapes overlap (touching does not count), with the way to separate them.
bool Penetration(const Shape& first, const Shape& second, Contact& contact);

// Whether a sphere of the given radius centred at p overlaps the shape (touching counts).
bool SphereOverlaps(const Shape& shape, Vector3 p, float radius);

// Sweeps a sphere from origin along the unit direction dir; true with the distance travelled
// when it touches the shape within maxDistance. The sphere must not overlap the shape at origin.
bool SweepSphere(const Shape& shape, Vector3 origin, Vector3 dir, float radius, float maxDistance,
                 float& distance);

// The outward normal of the shape at a point on (or next to) its surface; fallback when it has none.
Vector3 NormalAt(const Shape& shape, Vector3 point, Vector3 fallback);

}  // namespace Engine::Physics::detail
