/*
 * Holds keyframes and evaluates the value between them, either in a straight line or as a cubic
 * Hermite curve shaped by the keys' tangents. The constructors and factories all pass their keys
 * through AddKey, which keeps them sorted with distinct times. Evaluate relies on that order for
 * its binary search and for dividing by the time between two keys.
 */
#include <Engine/Animation/AnimationCurve.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

namespace Engine {

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys) {
    for (const Keyframe& key : keys) AddKey(key);
}

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys, CurveInterpolation interpolation)
    : interpolation_(interpolation) {
    keys_.reserve(keys.size());
    for (const Keyframe& key : keys) AddKey(key);
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
    return AnimationCurve{{timeStart, value, 0.f, 0.f}, {timeEnd, value, 0.f, 0.f}};
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    // Equal times would divide by zero below, so one key with the start value remains.
    if (timeStart == timeEnd) return AnimationCurve{{timeStart, valueStart, 0.f, 0.f}};
    const float slope = (valueEnd - valueStart) / (timeEnd - timeStart);
    // With the slope as the tangent on both inner sides, the Hermite form yields a straight line.
    return AnimationCurve{{timeStart, valueStart, 0.f, slope}, {timeEnd, valueEnd, slope, 0.f}};
}

AnimationCurve AnimationCurve::Linear(std::initializer_list<Keyframe> points) {
    return AnimationCurve(std::vector<Keyframe>(points), CurveInterpolation::Linear);
}

AnimationCurve AnimationCurve::Smooth(std::initializer_list<Keyframe> points) {
    return Smooth(std::vector<Keyframe>(points));
}

AnimationCurve AnimationCurve::Smooth(std::vector<Keyframe> points) {
    AnimationCurve curve(std::move(points), CurveInterpolation::Smooth);
    auto& k = curve.keys_;
    // Keys have distinct times, so every inner key's neighbours span a positive time.
    for (std::size_t i = 0; i < k.size(); ++i) {
        float slope = 0.f;
        // The first and last key stay flat. For keys (0, 0), (1, 2) and (4, 3) the middle slope is
        // (3 - 0) / (4 - 0) = 0.75.
        if (i > 0 && i + 1 < k.size()) slope = (k[i + 1].value - k[i - 1].value) / (k[i + 1].time - k[i - 1].time);
        k[i].inTangent = slope;
        k[i].outTangent = slope;
    }
    return curve;
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    if (timeStart == timeEnd) return AnimationCurve{{timeStart, valueStart, 0.f, 0.f}};
    return AnimationCurve{{timeStart, valueStart, 0.f, 0.f}, {timeEnd, valueEnd, 0.f, 0.f}};
}

// Returns where the key ended up. A key at an existing time replaces the old one; an inserted key
// shifts the indices of those after it.
int AnimationCurve::AddKey(Keyframe key) {
    if (!std::isfinite(key.time) || !std::isfinite(key.value)) {
        throw std::invalid_argument("A curve key needs a finite time and value");
    }
    // An infinite tangent is a step; a NaN one would turn the whole segment into NaN.
    if (std::isnan(key.inTangent) || std::isnan(key.outTangent)) {
        throw std::invalid_argument("A curve key's tangents must be numbers");
    }
    auto at = std::lower_bound(keys_.begin(), keys_.end(), key.time,
                               [](const Keyframe& k, float t) { return k.time < t; });
    if (at != keys_.end() && at->time == key.time) {
        *at = key;
    } else {
        at = keys_.insert(at, key);
    }
    return static_cast<int>(at - keys_.begin());
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0.f;
    if (!(time > keys_.front().time)) return keys_.front().value;  // also NaN
    // Past both checks the time lies strictly between the first and last key, so the search below
    // finds a key that has a predecessor.
    if (time >= keys_.back().time) return keys_.back().value;
    // First key after `time`; the segment is [right - 1, right].
    auto right = std::upper_bound(keys_.begin(), keys_.end(), time,
                                  [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& k1 = *right;
    const Keyframe& k0 = *(right - 1);
    const float span = k1.time - k0.time;
    const float t = (time - k0.time) / span;
    if (interpolation_ == CurveInterpolation::Linear) return k0.value + (k1.value - k0.value) * t;

    // A step holds the left value until the next key. This must come before the blend, where an
    // infinite tangent times a zero weight would give NaN.
    if (std::isinf(k0.outTangent) || std::isinf(k1.inTangent)) return k0.value;
    const float t2 = t * t;
    const float t3 = t2 * t;
    // Tangents are slopes per unit of time, hence the factor span. At t = 0.5 the four weights are
    // 0.5, 0.125, 0.5 and -0.125, so flat keys of value 0 and 10 give 5.
    const float h00 = 2.f * t3 - 3.f * t2 + 1.f;
    const float h10 = t3 - 2.f * t2 + t;
    const float h01 = -2.f * t3 + 3.f * t2;
    const float h11 = t3 - t2;
    return h00 * k0.value + h10 * span * k0.outTangent + h01 * k1.value + h11 * span * k1.inTangent;
}

}  // namespace Engine
