#pragma once

#include <Engine/Animation/AnimationCurve.h>

#include <utility>

namespace Engine {

enum class ParticleSystemCurveMode { Constant, Curve, TwoCurves, TwoConstants };

// A particle setting that is a constant, a curve over the system's normalised time (0 at the start of
// its duration, 1 at the end), or a random pick between two constants or two curves.
struct MinMaxCurve {
    ParticleSystemCurveMode mode = ParticleSystemCurveMode::Constant;
    float constantMin = 0.f;
    float constantMax = 0.f;  // the value of a Constant
    AnimationCurve curveMin;
    AnimationCurve curveMax;  // the curve of a Curve
    float curveMultiplier = 1.f;

    MinMaxCurve() = default;
    MinMaxCurve(float constant) : constantMax(constant) {}  // NOLINT: a constant reads as a setting
    MinMaxCurve(float min, float max) : mode(ParticleSystemCurveMode::TwoConstants), constantMin(min), constantMax(max) {}
    MinMaxCurve(float multiplier, AnimationCurve curve)
        : mode(ParticleSystemCurveMode::Curve), curveMax(std::move(curve)), curveMultiplier(multiplier) {}
    MinMaxCurve(float multiplier, AnimationCurve min, AnimationCurve max)
        : mode(ParticleSystemCurveMode::TwoCurves),
          curveMin(std::move(min)),
          curveMax(std::move(max)),
          curveMultiplier(multiplier) {}

    float constant() const { return constantMax; }

    // The value at a normalised time; lerpFactor in [0, 1] picks between the two ends of the
    // random modes (a particle system draws it at random).
    float Evaluate(float time, float lerpFactor = 0.f) const;
};

}  // namespace Engine
