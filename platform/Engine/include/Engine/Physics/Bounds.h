#pragma once

#include <Engine/Math.h>

namespace Engine {

// An axis-aligned box in world space, kept as its centre and half size.
struct Bounds {
    Vector3 center{0.f};
    Vector3 extents{0.f};

    Bounds() = default;
    Bounds(Vector3 centre, Vector3 size) : center(centre), extents(size * 0.5f) {}
    static Bounds FromMinMax(Vector3 min, Vector3 max) { return Bounds((min + max) * 0.5f, max - min); }

    Vector3 size() const { return extents * 2.f; }
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    void SetMinMax(Vector3 min, Vector3 max) { *this = FromMinMax(min, max); }

    bool Contains(Vector3 point) const;          // the surface counts as inside
    bool Intersects(const Bounds& other) const;  // touching counts
    void Encapsulate(Vector3 point);
    void Encapsulate(const Bounds& other);
    void Expand(float amount);  // grows the size by amount along every axis
    Vector3 ClosestPoint(Vector3 point) const;

    bool operator==(const Bounds&) const = default;
};

}  // namespace Engine
