#pragma once

#include <Engine/Math.h>
#include <Engine/Ray.h>

namespace Engine {

// An infinite plane: the points p with dot(normal, p) + distance = 0. The normal is a unit vector
// and points to the plane's positive side.
struct Plane {
    Vector3 normal{0.f, 1.f, 0.f};
    float distance = 0.f;

    Plane() = default;
    // Throws std::invalid_argument for a zero normal.
    Plane(Vector3 inNormal, Vector3 inPoint);
    Plane(Vector3 inNormal, float d);

    float GetDistanceToPoint(Vector3 point) const { return glm::dot(normal, point) + distance; }
    bool GetSide(Vector3 point) const { return GetDistanceToPoint(point) > 0.f; }
    Vector3 ClosestPointOnPlane(Vector3 point) const { return point - normal * GetDistanceToPoint(point); }

    // Where the ray meets the plane: true with enter = the distance along the ray when it meets it
    // ahead of its origin. A ray parallel to the plane gives false and enter = 0; a plane behind
    // the ray gives false and the (negative) distance to it.
    bool Raycast(const Ray& ray, float& enter) const;
};

}  // namespace Engine
