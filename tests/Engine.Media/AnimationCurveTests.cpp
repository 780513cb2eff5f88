/*
 * Checks how keyed curves are sampled between, on and outside their keys, and how a MinMaxCurve
 * turns a constant, a range or curves into one number. Each test builds its curves through a
 * constructor or factory and compares samples with values worked out by hand. Keys that are not
 * finite must throw std::invalid_argument and leave an existing curve as it was.
 */
#include <Engine/Animation/AnimationCurve.h>
#include <Engine/Particles/MinMaxCurve.h>
#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

namespace Engine {
namespace {

TEST(AnimationCurve, EvaluatesBetweenKeysAndHoldsOutsideThem) {
    const AnimationCurve linear = AnimationCurve::Linear(0.f, 0.f, 2.f, 10.f);
    struct Case {
        float time;
        float expected;
    };
    const Case cases[] = {{-1.f, 0.f}, {0.f, 0.f}, {0.5f, 2.5f}, {1.5f, 7.5f}, {2.f, 10.f}, {9.f, 10.f}};
    for (const Case& c : cases) EXPECT_NEAR(linear.Evaluate(c.time), c.expected, 1e-5f) << c.time;

    // A curve without keys yields 0, and a curve with one key yields that key's value even before
    // its time.
    EXPECT_EQ(AnimationCurve().Evaluate(3.f), 0.f);
    EXPECT_EQ(AnimationCurve({{1.f, 4.f}}).Evaluate(-3.f), 4.f);
}

TEST(AnimationCurve, LinearCurveInterpolatesBetweenItsKeysAndHoldsItsEnds) {
    // Given out of order on purpose.
    const AnimationCurve curve = AnimationCurve::Linear({{1.f, 4.f}, {0.f, 0.f}, {2.f, 0.f}});
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 2.f);
    EXPECT_FLOAT_EQ(curve.Evaluate(1.f), 4.f);
    // Between (1, 4) and (2, 0) the slope is -4, so the sample is 4 - 0.25 * 4 = 3.
    EXPECT_FLOAT_EQ(curve.Evaluate(1.25f), 3.f);
    EXPECT_FLOAT_EQ(curve.Evaluate(-3.f), 0.f);
    EXPECT_FLOAT_EQ(curve.Evaluate(9.f), 0.f);
    EXPECT_FLOAT_EQ(curve.startTime(), 0.f);
    EXPECT_FLOAT_EQ(curve.endTime(), 2.f);
}

TEST(AnimationCurve, SmoothCurveFollowsTheTangentsOfItsKeys) {
    // Tangents matching the straight line make the cubic a straight line.
    const AnimationCurve straight({Keyframe{0.f, 0.f, 0.f, 1.f}, Keyframe{2.f, 2.f, 1.f, 0.f}});
    // The segment takes the first key's out tangent and the second key's in tangent, both 1, which
    // equals its slope 2 / 2. The outer two tangents, both 0, play no part.
    EXPECT_NEAR(straight.Evaluate(0.5f), 0.5f, 1e-6f);
    EXPECT_NEAR(straight.Evaluate(1.5f), 1.5f, 1e-6f);

    // Flat ends: the smoothstep 3s^2 - 2s^3.
    const AnimationCurve flat = AnimationCurve::EaseInOut(0.f, 0.f, 1.f, 1.f);
    // 3 * 0.0625 - 2 * 0.015625 = 0.15625, and the sample at 0.75 mirrors it as 1 - 0.15625.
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
    // (5 - 0) / (3 - 0), not the slope 1 or 2 of either adjoining segment.
    EXPECT_FLOAT_EQ(slope.keys()[1].outTangent, 5.f / 3.f);
    EXPECT_FLOAT_EQ(slope.Evaluate(1.f), 1.f);
}

TEST(AnimationCurve, KeepsKeysOrderedReplacesEqualTimesAndSteps) {
    AnimationCurve curve;
    curve.AddKey(1.f, 10.f);
    curve.AddKey(0.f, 0.f);
    // AddKey returns the key's index in time order. The second call at 0.5 replaces the value, so
    // the index and the length stay the same.
    EXPECT_EQ(curve.AddKey(0.5f, 3.f), 1);
    EXPECT_EQ(curve.AddKey(0.5f, 5.f), 1);
    ASSERT_EQ(curve.length(), 3);
    EXPECT_EQ(curve.keys()[1].value, 5.f);

    // Points given at the same time: the later one is the key, and the tangents are worked out
    // from distinct neighbours.
    const AnimationCurve repeated = AnimationCurve::Smooth({{0.f, 0.f}, {1.f, 9.f}, {1.f, 1.f}, {3.f, 5.f}});
    ASSERT_EQ(repeated.length(), 3);
    EXPECT_FLOAT_EQ(repeated.Evaluate(1.f), 1.f);
    // If the replaced point (1, 9) still counted as a neighbour, this would be (5 - 9) / (3 - 1) =
    // -2.
    EXPECT_FLOAT_EQ(repeated.keys()[1].outTangent, 5.f / 3.f);

    const float inf = std::numeric_limits<float>::infinity();
    // Infinite tangents turn the segment into a step: it holds 1 right up to the second key, then
    // jumps to 2.
    const AnimationCurve step{{0.f, 1.f, 0.f, inf}, {1.f, 2.f, inf, 0.f}};
    EXPECT_EQ(step.Evaluate(0.99f), 1.f);
    EXPECT_EQ(step.Evaluate(1.f), 2.f);
}

TEST(AnimationCurve, NonFiniteKeysAreRejected) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    EXPECT_THROW(AnimationCurve::Linear({{0.f, 0.f}, {nan, 1.f}}), std::invalid_argument);
    EXPECT_THROW(AnimationCurve::Linear({{0.f, inf}}), std::invalid_argument);
    // Tangents are checked too, but only NaN is refused here, since infinite ones mean a step.
    EXPECT_THROW(AnimationCurve({Keyframe{0.f, 0.f, nan, 0.f}}), std::invalid_argument);

    AnimationCurve curve = AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f);
    EXPECT_THROW(curve.AddKey(nan, 1.f), std::invalid_argument);
    EXPECT_THROW(curve.AddKey(Keyframe{0.5f, 0.f, 0.f, nan}), std::invalid_argument);
    ASSERT_EQ(curve.length(), 2);  // nothing was added
    EXPECT_NEAR(curve.Evaluate(0.5f), 0.5f, 1e-6f);
}

TEST(MinMaxCurve, EvaluatesEachMode) {
    const MinMaxCurve constant(7.f);
    const MinMaxCurve between(2.f, 4.f);
    const MinMaxCurve curve(100.f, AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f));
    const MinMaxCurve curves(2.f, AnimationCurve::Constant(0.f, 1.f, 1.f), AnimationCurve::Constant(0.f, 1.f, 3.f));
    EXPECT_EQ(constant.Evaluate(0.9f, 0.9f), 7.f);
    EXPECT_EQ(between.Evaluate(0.f, 0.5f), 3.f);
    // The curve's value is scaled by the multiplier: 100 * 0.25 = 25.
    EXPECT_NEAR(curve.Evaluate(0.25f), 25.f, 1e-4f);
    // The second argument blends the two scaled curves: halfway between 2 * 1 and 2 * 3 is 4.
    EXPECT_NEAR(curves.Evaluate(0.5f, 0.5f), 4.f, 1e-5f);
}

}  // namespace
}  // namespace Engine
