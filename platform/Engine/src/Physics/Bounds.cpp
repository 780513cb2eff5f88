/*
 * Point, overlap, growth and nearest-point arithmetic for an axis-aligned box held as a centre and
 * half sizes; faces that just touch count as inside and as overlapping.
 */
#include <Engine/Physics/Bounds.h>

namespace Engine {

bool Bounds::Contains(Vector3 point) const {
    const Vector3 d = glm::abs(point - center);
    return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
}

bool Bounds::Intersects(const Bounds& other) const {
    const Vector3 d = glm::abs(other.center - center);
    const Vector3 reach = extents + other.extents;
    return d.x <= reach.x && d.y <= reach.y && d.z <= reach.z;
}

void Bounds::Encapsulate(Vector3 point) { SetMinMax(glm::min(min(), point), glm::max(max(), point)); }

void Bounds::Encapsulate(const Bounds& other) {
    SetMinMax(glm::min(min(), other.min()), glm::max(max(), other.max()));
}

// Half goes to each side: extents of 1 expanded by 1 become 1.5, so the full size grows from 2 to
// 3.
void Bounds::Expand(float amount) { extents += Vector3(amount * 0.5f); }

Vector3 Bounds::ClosestPoint(Vector3 point) const { return glm::clamp(point, min(), max()); }

}  // namespace Engine
