#pragma once

#include <initializer_list>
#include <vector>

namespace Engine {

// One point of a curve. The tangents are slopes (value per unit of time) on either side of the key;
// an infinite tangent makes the segment hold its left value (a step).
struct Keyframe {
    float time = 0.f;
    float value = 0.f;
    float inTangent = 0.f;
    float outTangent = 0.f;
};

// A curve of keyframes evaluated with cubic Hermite segments. Outside its keys it holds the first
// or the last value; an empty curve is 0 everywhere.
class AnimationCurve {
public:
    AnimationCurve() = default;
    AnimationCurve(std::initializer_list<Keyframe> keys);

    static AnimationCurve Constant(float timeStart, float timeEnd, float value);
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);

    // Keeps the keys ordered by time; a key at the time of an existing one replaces it. Returns the
    // index of the key. A key whose time or value is not a finite number is rejected
    // (std::invalid_argument).
    int AddKey(Keyframe key);
    int AddKey(float time, float value) { return AddKey(Keyframe{time, value, 0.f, 0.f}); }

    float Evaluate(float time) const;

    const std::vector<Keyframe>& keys() const { return keys_; }
    int length() const { return static_cast<int>(keys_.size()); }

private:
    std::vector<Keyframe> keys_;
};

}  // namespace Engine
