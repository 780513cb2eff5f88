#include "TweenTestSupport.h"

#include <stdexcept>

namespace {

using Tween::AnimationCurve;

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
