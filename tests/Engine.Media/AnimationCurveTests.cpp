#include <Engine/Animation/AnimationCurve.h>
#include <Engine/Particles/MinMaxCurve.h>
#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

namespace Engine {
namespace {

TEST(AnimationCurve, EvaluatesBetweenKeysAndHoldsOutsideThem) {
    const AnimationCurve linear = AnimationCurve::Linear(0.f, 0.f, 2.f, 10.f);
    const AnimationCurve ease = AnimationCurve::EaseInOut(0.f, 0.f, 1.f, 1.f);
    struct Case {
        const AnimationCurve* curve;
        float time;
        float expected;
    };
    const Case cases[] = {
        {&linear, -1.f, 0.f}, {&linear, 0.f, 0.f}, {&linear, 0.5f, 2.5f}, {&linear, 1.5f, 7.5f},
        {&linear, 2.f, 10.f}, {&linear, 9.f, 10.f}, {&ease, 0.5f, 0.5f},   {&ease, 0.25f, 0.15625f},
    };
    for (const Case& c : cases) EXPECT_NEAR(c.curve->Evaluate(c.time), c.expected, 1e-5f) << c.time;

    EXPECT_EQ(AnimationCurve().Evaluate(3.f), 0.f);
    EXPECT_EQ(AnimationCurve({{1.f, 4.f}}).Evaluate(-3.f), 4.f);
}

TEST(AnimationCurve, KeepsKeysOrderedReplacesEqualTimesAndSteps) {
    AnimationCurve curve;
    curve.AddKey(1.f, 10.f);
    curve.AddKey(0.f, 0.f);
    EXPECT_EQ(curve.AddKey(0.5f, 3.f), 1);
    EXPECT_EQ(curve.AddKey(0.5f, 5.f), 1);
    ASSERT_EQ(curve.length(), 3);
    EXPECT_EQ(curve.keys()[1].value, 5.f);
    EXPECT_THROW(curve.AddKey(std::numeric_limits<float>::quiet_NaN(), 1.f), std::invalid_argument);

    const float inf = std::numeric_limits<float>::infinity();
    const AnimationCurve step{{0.f, 1.f, 0.f, inf}, {1.f, 2.f, inf, 0.f}};
    EXPECT_EQ(step.Evaluate(0.99f), 1.f);
    EXPECT_EQ(step.Evaluate(1.f), 2.f);
}

TEST(MinMaxCurve, EvaluatesEachMode) {
    const MinMaxCurve constant(7.f);
    const MinMaxCurve between(2.f, 4.f);
    const MinMaxCurve curve(100.f, AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f));
    const MinMaxCurve curves(2.f, AnimationCurve::Constant(0.f, 1.f, 1.f), AnimationCurve::Constant(0.f, 1.f, 3.f));
    EXPECT_EQ(constant.Evaluate(0.9f, 0.9f), 7.f);
    EXPECT_EQ(between.Evaluate(0.f, 0.5f), 3.f);
    EXPECT_NEAR(curve.Evaluate(0.25f), 25.f, 1e-4f);
    EXPECT_NEAR(curves.Evaluate(0.5f, 0.5f), 4.f, 1e-5f);
}

}  // namespace
}  // namespace Engine
