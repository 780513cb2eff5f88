#pragma once

#include <Engine/Math.h>

namespace Engine::Physics {

// The world-space geometry of one collider. Every collider is a core grown by a radius: a sphere
// is a point with a radius, a capsule a segment with one, a box an oriented box with none. All
// distance, overlap and sweep code is then written once per pair of cores.
struct Shape {
    enum class Kind { Point, Segment, Box };

    Kind kind = Kind::Point;
    Vector3 a{0.f};  // the point, the segment's first end, or the box's centre
    Vector3 b{0.f};  // the segment's second end
    Vector3 axes[3] = {Vector3(1, 0, 0), Vector3(0, 1, 0), Vector3(0, 0, 1)};  // box: unit axes
    Vector3 half{0.f};  // box: half size along each of its axes
    float radius = 0.f;
};

}  // namespace Engine::Physics
