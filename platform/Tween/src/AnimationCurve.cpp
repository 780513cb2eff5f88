/*
 * Maps a time to a value by interpolating between keyframes. The constructor validates and sorts
 * the keys, and Evaluate's binary search depends on that order. The factory functions all go
 * through the constructor and differ in the interpolation mode and in where the tangents come
 * from; linear evaluation ignores tangents.
 */
#include <Tween/AnimationCurve.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Tween {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys, CurveInterpolation interpolation)
    : keys_(std::move(keys)), interpolation_(interpolation) {
    for (const Keyframe& k : keys_) {
        if (!std::isfinite(k.time) || !std::isfinite(k.value) || !std::isfinite(k.inTangent) ||
            !std::isfinite(k.outTangent)) {
            throw std::invalid_argument("Animation curve keys must be finite numbers");
        }
    }
    // Stable, so keys sharing a time keep the order they were given in. Between other keys such a
    // pair is a step: the curve runs up to the first one's value and continues from the last
    // one's.
    std::stable_sort(keys_.begin(), keys_.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear(std::initializer_list<Keyframe> points) {
    return AnimationCurve(std::vector<Keyframe>(points), CurveInterpolation::Linear);
}

AnimationCurve AnimationCurve::Smooth(std::initializer_list<Keyframe> points) { return Smooth(std::vector<Keyframe>(points)); }

// Overwrites the tangents passed in. An inner key gets the slope between its two neighbours, and
// the end keys stay flat: for (0, 0), (1, 1), (2, 4) the middle slope is (4 - 0) / 2 = 2. The
// neighbours are read from the curve's sorted keys, not from the caller's order.
AnimationCurve AnimationCurve::Smooth(std::vector<Keyframe> points) {
    AnimationCurve curve(std::move(points), CurveInterpolation::Smooth);
    auto& k = curve.keys_;
    for (std::size_t i = 0; i < k.size(); ++i) {
        float slope = 0.f;
        if (i > 0 && i + 1 < k.size()) {
            const float span = k[i + 1].time - k[i - 1].time;
            slope = span > 0.f ? (k[i + 1].value - k[i - 1].value) / span : 0.f;
        }
        k[i].inTangent = slope;
        k[i].outTangent = slope;
    }
    return curve;
}

AnimationCurve AnimationCurve::EaseInOut(float startTime, float startValue, float endTime, float endValue) {
    return AnimationCurve({Keyframe{startTime, startValue, 0.f, 0.f}, Keyframe{endTime, endValue, 0.f, 0.f}},
                          CurveInterpolation::Smooth);
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0.f;
    if (!(time > keys_.front().time)) return keys_.front().value;  // also NaN
    if (time >= keys_.back().time) return keys_.back().value;

    // First key after `time`; the segment is [next - 1, next].
    const auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                       [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& a = *(next - 1);
    const Keyframe& b = *next;
    const float span = b.time - a.time;
    if (span <= 0.f) return b.value;
    const float s = (time - a.time) / span;
    if (interpolation_ == CurveInterpolation::Linear) return a.value + (b.value - a.value) * s;

    // Cubic Hermite weights. Tangents are slopes per unit of time while s runs from 0 to 1, hence
    // the factor span. With flat tangents from 0 to 1, s = 0.25 gives h01 = 0.15625.
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2.f * s3 - 3.f * s2 + 1.f;
    const float h10 = s3 - 2.f * s2 + s;
    const float h01 = -2.f * s3 + 3.f * s2;
    const float h11 = s3 - s2;
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

}  // namespace Tween
