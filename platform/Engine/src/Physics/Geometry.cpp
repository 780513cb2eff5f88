#include "Geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Engine::Physics::detail {
namespace {

constexpr float kTiny = 1e-12f;
constexpr float kNoHit = std::numeric_limits<float>::infinity();

float LengthSquared(Vector3 v) { return glm::dot(v, v); }

Vector3 ClosestOnSegment(Vector3 a, Vector3 b, Vector3 p) {
    const Vector3 ab = b - a;
    const float len2 = LengthSquared(ab);
    if (len2 <= kTiny) return a;
    const float t = std::clamp(glm::dot(p - a, ab) / len2, 0.f, 1.f);
    return a + ab * t;
}

// Closest points of two segments (p1-q1 and p2-q2).
void ClosestSegmentSegment(Vector3 p1, Vector3 q1, Vector3 p2, Vector3 q2, Vector3& c1, Vector3& c2) {
    const Vector3 d1 = q1 - p1;
    const Vector3 d2 = q2 - p2;
    const Vector3 r = p1 - p2;
    const float a = LengthSquared(d1);
    const float e = LengthSquared(d2);
    const float f = glm::dot(d2, r);
    float s = 0.f;
    float t = 0.f;
    if (a <= kTiny && e <= kTiny) {
        // both are points
    } else if (a <= kTiny) {
        t = std::clamp(f / e, 0.f, 1.f);
    } else {
        const float c = glm::dot(d1, r);
        if (e <= kTiny) {
            s = std::clamp(-c / a, 0.f, 1.f);
        } else {
            const float b = glm::dot(d1, d2);
            const float denom = a * e - b * b;
            s = denom > kTiny ? std::clamp((b * f - c * e) / denom, 0.f, 1.f) : 0.f;
            t = (b * s + f) / e;
            if (t < 0.f) {
                t = 0.f;
                s = std::clamp(-c / a, 0.f, 1.f);
            } else if (t > 1.f) {
                t = 1.f;
                s = std::clamp((b - c) / a, 0.f, 1.f);
            }
        }
    }
    c1 = p1 + d1 * s;
    c2 = p2 + d2 * t;
}

Vector3 ToLocal(const Shape& box, Vector3 p) {
    const Vector3 d = p - box.a;
    return Vector3(glm::dot(d, box.axes[0]), glm::dot(d, box.axes[1]), glm::dot(d, box.axes[2]));
}

Vector3 FromLocal(const Shape& box, Vector3 l) {
    return box.a + box.axes[0] * l.x + box.axes[1] * l.y + box.axes[2] * l.z;
}

Vector3 ClosestOnBox(const Shape& box, Vector3 p) {
    const Vector3 l = glm::clamp(ToLocal(box, p), -box.half, box.half);
    return FromLocal(box, l);
}

// For a point inside the box: how deep it lies (distance to the nearest face) and that face's
// outward normal.
float InsideDepth(const Shape& box, Vector3 p, Vector3* normal) {
    const Vector3 l = ToLocal(box, p);
    int best = 0;
    float depth = box.half[0] - std::fabs(l[0]);
    for (int i = 1; i < 3; ++i) {
        const float d = box.half[i] - std::fabs(l[i]);
        if (d < depth) {
            depth = d;
            best = i;
        }
    }
    if (normal != nullptr) *normal = l[best] < 0.f ? -box.axes[best] : box.axes[best];
    return depth;
}

// Minimises (or, negated, maximises) a convex function of t over [0, 1].
template <class F>
float GoldenSectionMin(F&& f) {
    constexpr float kRatio = 0.6180339887f;
    float lo = 0.f;
    float hi = 1.f;
    float x1 = hi - kRatio * (hi - lo);
    float x2 = lo + kRatio * (hi - lo);
    float f1 = f(x1);
    float f2 = f(x2);
    for (int i = 0; i < 40; ++i) {
        if (f1 <= f2) {
            hi = x2;
            x2 = x1;
            f2 = f1;
            x1 = hi - kRatio * (hi - lo);
            f1 = f(x1);
        } else {
            lo = x1;
            x1 = x2;
            f1 = f2;
            x2 = lo + kRatio * (hi - lo);
            f2 = f(x2);
        }
    }
    // The ends are candidates too: the minimum of a monotonic function sits there.
    float bestT = (lo + hi) * 0.5f;
    float best = f(bestT);
    if (const float v = f(0.f); v < best) {
        best = v;
        bestT = 0.f;
    }
    if (const float v = f(1.f); v < best) bestT = 1.f;
    return bestT;
}

// The point of segment a-b nearest to the box; the distance to a convex set is convex along a line.
Vector3 SegmentPointNearestBox(const Shape& box, Vector3 a, Vector3 b) {
    const float t = GoldenSectionMin([&](float s) {
        const Vector3 p = a + (b - a) * s;
        return LengthSquared(p - ClosestOnBox(box, p));
    });
    return a + (b - a) * t;
}

// The point of segment a-b deepest inside the box; the depth is concave along a line.
Vector3 SegmentPointDeepestInBox(const Shape& box, Vector3 a, Vector3 b) {
    const float t = GoldenSectionMin([&](float s) { return -InsideDepth(box, a + (b - a) * s, nullptr); });
    return a + (b - a) * t;
}

// A point or segment core (first) against a box core.
bool RoundAgainstBox(const Shape& round, const Shape& box, float radiusSum, Contact& contact) {
    const Vector3 p =
        round.kind == Shape::Kind::Point ? round.a : SegmentPointNearestBox(box, round.a, round.b);
    const Vector3 q = ClosestOnBox(box, p);
    const float d2 = LengthSquared(p - q);
    if (d2 > 1e-12f) {
        const float d = std::sqrt(d2);
        if (d >= radiusSum) return false;
        contact.normal = (p - q) / d;
        contact.depth = radiusSum - d;
        return true;
    }
    // The core reaches into the box: push out through the face nearest to its deepest point.
    const Vector3 deepest =
        round.kind == Shape::Kind::Point ? p : SegmentPointDeepestInBox(box, round.a, round.b);
    contact.depth = InsideDepth(box, deepest, &contact.normal) + radiusSum;
    return contact.depth > 0.f;
}

// Separating-axis test of two boxes; the axis of least overlap separates them.
bool BoxAgainstBox(const Shape& first, const Shape& second, Contact& contact) {
    const Vector3 delta = second.a - first.a;
    float bestOverlap = std::numeric_limits<float>::max();
    float bestScore = bestOverlap;
    Vector3 bestAxis(0.f, 1.f, 0.f);
    auto test = [&](Vector3 axis, bool edge) {
        const float ra = first.half[0] * std::fabs(glm::dot(first.axes[0], axis)) +
                         first.half[1] * std::fabs(glm::dot(first.axes[1], axis)) +
                         first.half[2] * std::fabs(glm::dot(first.axes[2], axis));
        const float rb = second.half[0] * std::fabs(glm::dot(second.axes[0], axis)) +
                         second.half[1] * std::fabs(glm::dot(second.axes[1], axis)) +
                         second.half[2] * std::fabs(glm::dot(second.axes[2], axis));
        const float dist = glm::dot(delta, axis);
        const float overlap = ra + rb - std::fabs(dist);
        if (overlap <= 0.f) return false;
        // Face axes are preferred over nearly equal edge axes: resting boxes then push straight out.
        const float score = edge ? overlap * 1.05f + 1e-4f : overlap;
        if (score < bestScore) {
            bestScore = score;
            bestOverlap = overlap;
            bestAxis = dist > 0.f ? -axis : axis;  // from the second box towards the first
        }
        return true;
    };
    for (int i = 0; i < 3; ++i) {
        if (!test(first.axes[i], false) || !test(second.axes[i], false)) return false;
    }
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            const Vector3 c = glm::cross(first.axes[i], second.axes[j]);
            const float len = glm::length(c);
            if (len < 1e-4f) continue;  // parallel edges: the face axes decide
            if (!test(c / len, true)) return false;
        }
    }
    contact.normal = bestAxis;
    contact.depth = bestOverlap;
    return true;
}

// Entry distance of a ray (unit dir) into a sphere, for an origin outside it.
float RaySphere(Vector3 origin, Vector3 dir, Vector3 centre, float radius) {
    const Vector3 oc = origin - centre;
    const float b = glm::dot(oc, dir);
    const float c = LengthSquared(oc) - radius * radius;
    const float disc = b * b - c;
    if (disc < 0.f) return kNoHit;
    const float t = -b - std::sqrt(disc);
    return t >= 0.f ? t : (c <= 0.f ? 0.f : kNoHit);
}

// Entry distance of a ray into a capsule (segment p-q grown by radius), for an origin outside it:
// the first entry into the union of the side and the two end spheres.
float RayCapsule(Vector3 origin, Vector3 dir, Vector3 p, Vector3 q, float radius) {
    float best = std::min(RaySphere(origin, dir, p, radius), RaySphere(origin, dir, q, radius));
    const Vector3 axis = q - p;
    const float axisLen2 = LengthSquared(axis);
    if (axisLen2 <= kTiny) return best;
    const Vector3 oa = origin - p;
    const float bard = glm::dot(axis, dir);
    const float baoa = glm::dot(axis, oa);
    const float a = axisLen2 - bard * bard;
    if (a > kTiny) {
        const float b = axisLen2 * glm::dot(oa, dir) - baoa * bard;
        const float c = axisLen2 * LengthSquared(oa) - baoa * baoa - radius * radius * axisLen2;
        const float h = b * b - a * c;
        if (h >= 0.f) {
            const float t = (-b - std::sqrt(h)) / a;
            const float y = baoa + t * bard;
            if (t >= 0.f && y > 0.f && y < axisLen2) best = std::min(best, t);
        }
    }
    return best;
}

// Entry distance of a ray into an axis-aligned box around the origin of half size h.
float RayBox(Vector3 origin, Vector3 dir, Vector3 h) {
    float tMin = 0.f;
    float tMax = kNoHit;
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(dir[i]) < 1e-12f) {
            if (origin[i] < -h[i] || origin[i] > h[i]) return kNoHit;
            continue;
        }
        float t1 = (-h[i] - origin[i]) / dir[i];
        float t2 = (h[i] - origin[i]) / dir[i];
        if (t1 > t2) std::swap(t1, t2);
        tMin = std::max(tMin, t1);
        tMax = std::min(tMax, t2);
        if (tMin > tMax) return kNoHit;
    }
    return tMin;
}

// Entry distance of a ray into a box grown by a radius (a box with rounded edges and corners):
// the union of the box stretched along each axis by the radius and a capsule along every edge.
float RayRoundedBox(const Shape& box, Vector3 origin, Vector3 dir, float radius) {
    const Vector3 o = ToLocal(box, origin);
    const Vector3 d(glm::dot(dir, box.axes[0]), glm::dot(dir, box.axes[1]), glm::dot(dir, box.axes[2]));
    const Vector3 h = box.half;
    const float enter = RayBox(o, d, h + Vector3(radius));
    if (enter == kNoHit) return kNoHit;
    // Entering the grown box through the middle of a face (at most one coordinate beyond the box
    // itself) is entering the rounded box there; only edge and corner regions need the full test.
    const Vector3 p = o + d * enter;
    int beyond = 0;
    for (int i = 0; i < 3; ++i) beyond += std::fabs(p[i]) > h[i] ? 1 : 0;
    if (beyond <= 1) return enter;
    float best = kNoHit;
    for (int i = 0; i < 3; ++i) {
        Vector3 stretched = h;
        stretched[i] += radius;
        best = std::min(best, RayBox(o, d, stretched));
    }
    if (radius <= 0.f) return best;
    for (int i = 0; i < 3; ++i) {
        const int j = (i + 1) % 3;
        const int k = (i + 2) % 3;
        for (int sj = -1; sj <= 1; sj += 2) {
            for (int sk = -1; sk <= 1; sk += 2) {
                Vector3 p(0.f);
                p[j] = h[j] * static_cast<float>(sj);
                p[k] = h[k] * static_cast<float>(sk);
                Vector3 q = p;
                p[i] = -h[i];
                q[i] = h[i];
                best = std::min(best, RayCapsule(o, d, p, q, radius));
            }
        }
    }
    return best;
}

}  // namespace

Bounds ShapeBounds(const Shape& shape) {
    const Vector3 r(shape.radius);
    switch (shape.kind) {
        case Shape::Kind::Point:
            return Bounds(shape.a, r * 2.f);
        case Shape::Kind::Segment:
            return Bounds::FromMinMax(glm::min(shape.a, shape.b) - r, glm::max(shape.a, shape.b) + r);
        case Shape::Kind::Box: {
            Vector3 e(0.f);
            for (int j = 0; j < 3; ++j) e += glm::abs(shape.axes[j]) * shape.half[j];
            Bounds result;
            result.center = shape.a;
            result.extents = e + r;
            return result;
        }
    }
    return Bounds();
}

Vector3 ClosestOnCore(const Shape& shape, Vector3 p) {
    switch (shape.kind) {
        case Shape::Kind::Point:
            return shape.a;
        case Shape::Kind::Segment:
            return ClosestOnSegment(shape.a, shape.b, p);
        case Shape::Kind::Box:
            return ClosestOnBox(shape, p);
    }
    return shape.a;
}

Vector3 ClosestOnShape(const Shape& shape, Vector3 p) {
    const Vector3 q = ClosestOnCore(shape, p);
    const Vector3 d = p - q;
    const float len2 = LengthSquared(d);
    if (len2 <= shape.radius * shape.radius) return p;
    return q + d * (shape.radius / std::sqrt(len2));
}

bool Penetration(const Shape& first, const Shape& second, Contact& contact) {
    using Kind = Shape::Kind;
    if (first.kind == Kind::Box && second.kind == Kind::Box) return BoxAgainstBox(first, second, contact);
    const float radiusSum = first.radius + second.radius;
    if (first.kind == Kind::Box) {
        if (!RoundAgainstBox(second, first, radiusSum, contact)) return false;
        contact.normal = -contact.normal;
        return true;
    }
    if (second.kind == Kind::Box) return RoundAgainstBox(first, second, radiusSum, contact);

    Vector3 c1 = first.a;
    Vector3 c2 = second.a;
    if (first.kind == Kind::Segment && second.kind == Kind::Segment) {
        ClosestSegmentSegment(first.a, first.b, second.a, second.b, c1, c2);
    } else if (first.kind == Kind::Segment) {
        c1 = ClosestOnSegment(first.a, first.b, second.a);
    } else if (second.kind == Kind::Segment) {
        c2 = ClosestOnSegment(second.a, second.b, first.a);
    }
    const Vector3 d = c1 - c2;
    const float d2 = LengthSquared(d);
    if (d2 >= radiusSum * radiusSum) return false;
    const float len = std::sqrt(d2);
    // Cores that meet leave no direction to part in; up is as good as any.
    contact.normal = len > 1e-6f ? d / len : Vector3(0.f, 1.f, 0.f);
    contact.depth = radiusSum - len;
    return true;
}

bool SphereOverlaps(const Shape& shape, Vector3 p, float radius) {
    const float reach = shape.radius + radius;
    return LengthSquared(p - ClosestOnCore(shape, p)) <= reach * reach;
}

bool SweepSphere(const Shape& shape, Vector3 origin, Vector3 dir, float radius, float maxDistance,
                 float& distance) {
    const float reach = shape.radius + radius;
    // Solving from far away loses the digits that matter; start where the ray enters the box
    // around the grown shape instead, which is never past the true contact.
    Bounds around = ShapeBounds(shape);
    around.extents += Vector3(radius);
    const float skip = RayBox(origin - around.center, dir, around.extents);
    if (!(skip <= maxDistance)) return false;
    origin += dir * skip;
    float t = kNoHit;
    switch (shape.kind) {
        case Shape::Kind::Point:
            t = RaySphere(origin, dir, shape.a, reach);
            break;
        case Shape::Kind::Segment:
            t = RayCapsule(origin, dir, shape.a, shape.b, reach);
            break;
        case Shape::Kind::Box:
            t = RayRoundedBox(shape, origin, dir, reach);
            break;
    }
    t += skip;
    if (!(t <= maxDistance)) return false;
    distance = t;
    return true;
}

Vector3 NormalAt(const Shape& shape, Vector3 point, Vector3 fallback) {
    const Vector3 d = point - ClosestOnCore(shape, point);
    const float len = glm::length(d);
    if (len > 1e-5f) return d / len;
    if (shape.kind == Shape::Kind::Box) {
        Vector3 normal;
        InsideDepth(shape, point, &normal);
        return normal;
    }
    return fallback;
}

}  // namespace Engine::Physics::detail
