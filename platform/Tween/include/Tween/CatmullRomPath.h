#pragma once

#include <Engine/Math.h>

#include <vector>

namespace Tween {

// A Catmull-Rom curve through a list of points: it passes through every point, with one cubic
// segment between each pair of neighbours, and is travelled at constant speed. The ends are
// continued by mirroring their neighbours, so the curve leaves the first point and reaches the last
// one heading along the path. The speed comes from a table of lengths measured at `resolution`
// samples per segment; more samples give a more even speed.
class CatmullRomPath {
public:
    // At least one point (std::invalid_argument otherwise); a point equal to the one before it is
    // dropped. The resolution must be at least 1.
    explicit CatmullRomPath(std::vector<Engine::Vector3> points, int resolution = 10);

    // The point at the given fraction of the path's length (clamped to [0, 1]): 0 is the first
    // point, 1 the last.
    Engine::Vector3 Evaluate(float progress) const;
    // The raw curve: segment i runs from point i (t = 0) to point i + 1 (t = 1).
    Engine::Vector3 PointOnSegment(std::size_t segment, float t) const;

    float Length() const { return lengths_.empty() ? 0.f : lengths_.back(); }
    std::size_t SegmentCount() const { return points_.size() - 1; }
    const std::vector<Engine::Vector3>& points() const { return points_; }

private:
    std::vector<Engine::Vector3> points_;
    int resolution_;
    std::vector<float> lengths_;  // cumulative length at each sample, SegmentCount() * resolution + 1 of them
};

}  // namespace Tween
