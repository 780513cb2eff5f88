#pragma once

#include <initializer_list>
#include <vector>

namespace Tween {

// One point of a curve. The tangents (slopes, value per unit of time) shape smooth curves on the
// incoming and outgoing side of the point; linear curves ignore them.
struct Keyframe {
    float time = 0.f;
    float value = 0.f;
    float inTangent = 0.f;
    float outTangent = 0.f;
};

enum class CurveInterpolation {
    Linear,  // straight lines between points
    Smooth   // cubic Hermite segments following each point's tangents
};

// A curve drawn through keyframes, as designers draw easing and timing curves: evaluated between its
// first and last key, and holding the end values outside them. Used as a custom ease, its keys span
// the tween from the first key's time (start) to the last key's time (end).
class AnimationCurve {
public:
    // An empty curve evaluates to 0 everywhere; it cannot serve as an ease.
    AnimationCurve() = default;
    // Keys are sorted by time; a time or value that is not a finite number is an error
    // (std::invalid_argument).
    explicit AnimationCurve(std::vector<Keyframe> keys, CurveInterpolation interpolation = CurveInterpolation::Smooth);

    // Straight lines through the points (their tangents are ignored).
    static AnimationCurve Linear(std::initializer_list<Keyframe> points);
    // A smooth curve through the points whose tangents are worked out from the neighbouring points;
    // the first and last points are flat, so a two-point curve eases in and out.
    static AnimationCurve Smooth(std::initializer_list<Keyframe> points);
    static AnimationCurve Smooth(std::vector<Keyframe> points);
    // From (startTime, startValue) to (endTime, endValue), flat at both ends.
    static AnimationCurve EaseInOut(float startTime, float startValue, float endTime, float endValue);

    float Evaluate(float time) const;

    const std::vector<Keyframe>& keys() const { return keys_; }
    CurveInterpolation interpolation() const { return interpolation_; }
    bool empty() const { return keys_.empty(); }
    float startTime() const { return keys_.empty() ? 0.f : keys_.front().time; }
    float endTime() const { return keys_.empty() ? 0.f : keys_.back().time; }

private:
    std::vector<Keyframe> keys_;
    CurveInterpolation interpolation_ = CurveInterpolation::Smooth;
};

}  // namespace Tween
