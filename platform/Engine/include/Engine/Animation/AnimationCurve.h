#pragma once

#include <initializer_list>
#include <vector>

namespace Engine {

// One point of a curve. The tangents are slopes (value per unit of time) on either side of the key;
// on a smooth curve an infinite tangent makes the segment hold its left value (a step). Linear
// curves ignore the tangents.
struct Keyframe {
    float time = 0.f;
    float value = 0.f;
    float inTangent = 0.f;
    float outTangent = 0.f;
};

enum class CurveInterpolation {
    Linear,  // straight lines between keys
    Smooth   // cubic Hermite segments following each key's tangents
};

// A curve of keyframes, as designers draw easing and timing curves. Outside its keys it holds the
// first or the last value; an empty curve is 0 everywhere. Keys are kept ordered by time, with at
// most one key per time.
class AnimationCurve {
public:
    AnimationCurve() = default;
    // A smooth curve through the keys, tangents as given.
    AnimationCurve(std::initializer_list<Keyframe> keys);
    explicit AnimationCurve(std::vector<Keyframe> keys, CurveInterpolation interpolation = CurveInterpolation::Smooth);

    static AnimationCurve Constant(float timeStart, float timeEnd, float value);
    // A straight line drawn as a smooth curve whose tangents are the line's slope, so keys added
    // later join it smoothly.
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    // Straight lines through the points (their tangents are ignored).
    static AnimationCurve Linear(std::initializer_list<Keyframe> points);
    // A smooth curve through the points whose tangents are worked out from the neighbouring points
    // (any given tangents are replaced); the first and last points are flat, so a two-point curve
    // eases in and out.
    static AnimationCurve Smooth(std::initializer_list<Keyframe> points);
    static AnimationCurve Smooth(std::vector<Keyframe> points);
    // From (timeStart, valueStart) to (timeEnd, valueEnd), flat at both ends.
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);

    // Keeps the keys ordered by time; a key at the time of an existing one replaces it. Returns the
    // index of the key. A key whose time or value is not a finite number, or whose tangent is NaN,
    // is rejected (std::invalid_argument) and the curve is left as it was.
    int AddKey(Keyframe key);
    int AddKey(float time, float value) { return AddKey(Keyframe{time, value, 0.f, 0.f}); }

    float Evaluate(float time) const;

    const std::vector<Keyframe>& keys() const { return keys_; }
    int length() const { return static_cast<int>(keys_.size()); }
    bool empty() const { return keys_.empty(); }
    CurveInterpolation interpolation() const { return interpolation_; }
    // The times of the first and last keys (0 for an empty curve).
    float startTime() const { return keys_.empty() ? 0.f : keys_.front().time; }
    float endTime() const { return keys_.empty() ? 0.f : keys_.back().time; }

private:
    std::vector<Keyframe> keys_;
    CurveInterpolation interpolation_ = CurveInterpolation::Smooth;
};

}  // namespace Engine
