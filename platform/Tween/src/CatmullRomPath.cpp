/*
 * Builds a smooth curve through points and walks it by distance instead of by curve parameter. The
 * constructor fills a table of cumulative chord lengths from PointOnSegment; Evaluate searches
 * that table for the interval holding the wanted distance, then refines the parameter inside it. A
 * path that shrinks to one point has no table, so both lookups return that point early.
 */
#include <Tween/CatmullRomPath.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Tween {

using Engine::Vector3;

CatmullRomPath::CatmullRomPath(std::vector<Vector3> points, int resolution) : resolution_(resolution) {
    if (points.empty()) throw std::invalid_argument("A path needs at least one point");
    if (resolution < 1) throw std::invalid_argument("A path's resolution must be at least 1");
    for (const Vector3& p : points) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) {
            throw std::invalid_argument("Path points must be finite");
        }
        // A repeated point would make a segment of no length, where the curve has no direction.
        if (points_.empty() || p != points_.back()) points_.push_back(p);
    }
    if (points_.size() == 1) return;

    const std::size_t samples = SegmentCount() * static_cast<std::size_t>(resolution_);
    lengths_.reserve(samples + 1);
    lengths_.push_back(0.f);
    Vector3 previous = points_.front();
    for (std::size_t s = 0; s < SegmentCount(); ++s) {
        for (int i = 1; i <= resolution_; ++i) {
            const Vector3 p = i == resolution_ ? points_[s + 1]
                                               : PointOnSegment(s, static_cast<float>(i) / static_cast<float>(resolution_));
            // The entry for sample i of segment s lands at index s * resolution_ + i, a layout
            // Evaluate relies on to turn an index back into a segment and a parameter.
            lengths_.push_back(lengths_.back() + glm::length(p - previous));
            previous = p;
        }
    }
}

Vector3 CatmullRomPath::PointOnSegment(std::size_t segment, float t) const {
    if (points_.size() == 1) return points_.front();
    segment = std::min(segment, SegmentCount() - 1);
    const Vector3& p1 = points_[segment];
    const Vector3& p2 = points_[segment + 1];
    // A missing outer neighbour is mirrored through the end point: with p1 = 0 and p2 = 1 on an
    // axis, p0 becomes -1.
    const Vector3 p0 = segment > 0 ? points_[segment - 1] : p1 + (p1 - p2);
    const Vector3 p3 = segment + 2 < points_.size() ? points_[segment + 2] : p2 + (p2 - p1);
    const float t2 = t * t;
    const float t3 = t2 * t;
    // At t = 0 the terms reduce to p1 and at t = 1 to p2, so adjoining segments meet. The slope at
    // p1 is half of p2 - p0.
    return 0.5f * ((2.f * p1) + (p2 - p0) * t + (2.f * p0 - 5.f * p1 + 4.f * p2 - p3) * t2 +
                   (3.f * p1 - p0 - 3.f * p2 + p3) * t3);
}

Vector3 CatmullRomPath::Evaluate(float progress) const {
    // The negated comparison also sends NaN to the first point.
    if (points_.size() == 1 || !(progress > 0.f)) return points_.front();
    if (progress >= 1.f) return points_.back();
    const float distance = progress * Length();
    // The sample interval that holds `distance`.
    const auto upper = std::upper_bound(lengths_.begin(), lengths_.end(), distance);
    // Rounding can bring distance up to the full length, where upper is the end iterator; the cap
    // keeps high on the last sample. The table starts at 0, so high is at least 1 and low cannot
    // wrap.
    const std::size_t high = std::min<std::size_t>(static_cast<std::size_t>(upper - lengths_.begin()), lengths_.size() - 1);
    const std::size_t low = high - 1;
    const auto perSegment = static_cast<std::size_t>(resolution_);
    // With a resolution of 10, low = 23 is segment 2, searched between t = 0.3 and t = 0.4.
    const std::size_t segment = low / perSegment;
    const float step = 1.f / static_cast<float>(resolution_);
    float from = static_cast<float>(low % perSegment) * step;
    float to = from + step;
    // Within the interval the curve is nearly straight, but its parameter need not run evenly along
    // it; the parameter whose distance from the interval's start matches is found by halving.
    const Vector3 start = PointOnSegment(segment, from);
    const float wanted = distance - lengths_[low];
    // Twenty halvings shrink an interval of 0.1 to about 0.0000001, near the precision of a float.
    for (int i = 0; i < 20; ++i) {
        const float middle = 0.5f * (from + to);
        if (glm::length(PointOnSegment(segment, middle) - start) < wanted) {
            from = middle;
        } else {
            to = middle;
        }
    }
    return PointOnSegment(segment, 0.5f * (from + to));
}

}  // namespace Tween
