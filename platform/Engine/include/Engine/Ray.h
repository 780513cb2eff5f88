#pragma once

#include <Engine/Math.h>

namespace Engine {

// A half line: an origin and a unit direction (a zero direction stays zero).
struct Ray {
    Vector3 origin{0.f};
    Vector3 direction{0.f, 0.f, 1.f};

    Ray() = default;
    Ray(Vector3 from, Vector3 towards);

    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace Engine
