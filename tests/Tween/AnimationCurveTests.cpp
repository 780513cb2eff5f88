#include "TweenTestSupport.h"

#include <cmath>
#include <limits>

namespace {

using Tween::AnimationCurve;
using Tween::CurveInterpolation;
using Tween::Keyframe;

TEST(AnimationCurve, LinearCurveInterpolatesBetweenItsKeysAndHoldsItsEnds) {
    // Given out of order on purpose.
    const AnimationCurve curve = AnimationCurve::Linear({{1.f, 4.f}, {0.f, 0.f}, {2.f, 0.f}});
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 2.f);
    EXPECT_FLOAT_EQ(curve.Evaluate(1.f), 4.f);
    EXPECT_FLOAT_EQ(curve.Evaluate(1.25f), 3.f);
    EXPECT_FLOAT_EQ(curve.Evaluate(-3.f), 0.f);
    EXPECT_FLOAT_EQ(curve.Evaluate(9.f), 0.f);
    EXPECT_FLOAT_EQ(curve.startTime(), 0.f);
    EXPECT_FLOAT_EQ(curve.endTime(), 2.f);
}

TEST(AnimationCurve, SmoothCurveFollowsTheTangentsOfItsKeys) {
    // Tangents matching the straight line make the cubic a straight line.
    const AnimationCurve straight({Keyframe{0.f, 0.f, 0.f, 1.f}, Keyframe{2.f, 2.f, 1.f, 0.f}});
    EXPECT_NEAR(straight.Evaluate(0.5f), 0.5f, 1e-6f);
    EXPECT_NEAR(straight.Evaluate(1.5f), 1.5f, 1e-6f);

    // Flat ends: the smoothstep 3s^2 - 2s^3.
    const AnimationCurve flat = AnimationCurve::EaseInOut(0.f, 0.f, 1.f, 1.f);
    EXPECT_NEAR(flat.Evaluate(0.25f), 0.15625f, 1e-6f);
    EXPECT_NEAR(flat.Evaluate(0.5f), 0.5f, 1e-6f);
    EXPECT_NEAR(flat.Evaluate(0.75f), 0.84375f, 1e-6f);

    // The same keys drawn with straight lines.
    const AnimationCurve lines(flat.keys(), CurveInterpolation::Linear);
    EXPECT_NEAR(lines.Evaluate(0.25f), 0.25f, 1e-6f);
}

TEST(AnimationCurve, AutomaticTangentsFollowTheNeighbours) {
    // A hill: the top is flat (its neighbours are level), the ends are flat.
    const AnimationCurve hill = AnimationCurve::Smooth({{0.f, 0.f}, {1.f, 1.f}, {2.f, 0.f}});
    EXPECT_FLOAT_EQ(hill.keys()[1].inTangent, 0.f);
    EXPECT_NEAR(hill.Evaluate(0.5f), 0.5f, 1e-6f);
    EXPECT_NEAR(hill.Evaluate(1.5f), 0.5f, 1e-6f);
    // A slope: the middle key takes the slope between its neighbours.
    const AnimationCurve slope = AnimationCurve::Smooth({{0.f, 0.f}, {1.f, 1.f}, {3.f, 5.f}});
    EXPECT_FLOAT_EQ(slope.keys()[1].outTangent, 5.f / 3.f);
    EXPECT_FLOAT_EQ(slope.Evaluate(1.f), 1.f);
}

TEST(AnimationCurve, NonFiniteKeysAreRejected) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    EXPECT_THROW(AnimationCurve::Linear({{0.f, 0.f}, {nan, 1.f}}), std::invalid_argument);
    EXPECT_THROW(AnimationCurve::Linear({{0.f, inf}}), std::invalid_argument);
    EXPECT_THROW(AnimationCurve({Keyframe{0.f, 0.f, nan, 0.f}}), std::invalid_argument);
    EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(0.5f), 0.f);
}

class CurveEaseTest : public TweenTests::TweenTest {};

TEST_F(CurveEaseTest, ACurveEasesATweenOverTheSpanOfItsKeys) {
    // Keys from 0 to 2: the tween's half-way point is the curve's time 1.
    float value = 0.f;
    bool completed = false;
    Tween::DoValue(0.f, 10.f, 1.f, [&](float v) { value = v; })
        .SetEase(AnimationCurve::Linear({{0.f, 0.f}, {1.f, 1.f}, {2.f, 0.f}}))
        .OnComplete([&] { completed = true; });
    Seconds(0.25f);
    EXPECT_FLOAT_EQ(value, 5.f);
    Seconds(0.25f);
    EXPECT_FLOAT_EQ(value, 10.f);
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(value, 0.f);  // the curve ends where it began
    EXPECT_TRUE(completed);
}

TEST_F(CurveEaseTest, AnEmptyCurveCannotEase) {
    auto tween = Tween::DoValue(0.f, 1.f, 1.f, [](float) {});
    EXPECT_THROW(tween.SetEase(AnimationCurve()), std::invalid_argument);
}

}  // namespace
