/*
 * Normalises ray directions and plane normals on construction, so that Raycast can return its
 * result as a distance in world units along the ray.
 */
#include <Engine/Plane.h>
#include <Engine/Ray.h>

#include <cmath>
#include <stdexcept>

namespace Engine {
namespace {

Vector3 UnitNormal(Vector3 n) {
    const float len = glm::length(n);
    if (!(len > 1e-12f) || !std::isfinite(len))
        throw std::invalid_argument("Plane normal must be a finite, non-zero vector");
    return n / len;
}

}  // namespace

Ray::Ray(Vector3 from, Vector3 towards) : origin(from) {
    const float len = glm::length(towards);
    // A zero direction stays zero, and Raycast then treats the ray as parallel and misses.
    direction = len > 0.f ? towards / len : Vector3(0.f);
}

Plane::Plane(Vector3 inNormal, Vector3 inPoint)
    : normal(UnitNormal(inNormal)), distance(-glm::dot(normal, inPoint)) {}

Plane::Plane(Vector3 inNormal, float d) : normal(UnitNormal(inNormal)), distance(d) {}

bool Plane::Raycast(const Ray& ray, float& enter) const {
    const float along = glm::dot(ray.direction, normal);
    const float height = -glm::dot(ray.origin, normal) - distance;
    if (std::fabs(along) < 1e-7f) {
        enter = 0.f;
        return false;
    }
    // From height 5 straight down onto the ground plane: -5 / -1 = 5. A plane behind the ray
    // leaves enter negative and returns false.
    enter = height / along;
    return enter > 0.f;
}

}  // namespace Engine
