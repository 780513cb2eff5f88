/*
 * Reads a particle setting as a constant, a curve, or a blend between two of either; only the
 * curve modes use time and curveMultiplier.
 */
#include <Engine/Particles/MinMaxCurve.h>

namespace Engine {

float MinMaxCurve::Evaluate(float time, float lerpFactor) const {
    switch (mode) {
        case ParticleSystemCurveMode::Constant: return constantMax;
        // With 2 and 6, a factor of 0.25 gives 3.
        case ParticleSystemCurveMode::TwoConstants: return constantMin + (constantMax - constantMin) * lerpFactor;
        case ParticleSystemCurveMode::Curve: return curveMax.Evaluate(time) * curveMultiplier;
        case ParticleSystemCurveMode::TwoCurves: {
            const float low = curveMin.Evaluate(time);
            const float high = curveMax.Evaluate(time);
            return (low + (high - low) * lerpFactor) * curveMultiplier;
        }
    }
    return 0.f;
}

}  // namespace Engine
