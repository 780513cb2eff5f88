/*
 * Checks the easing functions as plain arithmetic, calling Tween::Evaluate with an ease and a time
 * and running no frames. One test walks a table of hand-computed values at a quarter and at half
 * of the way and adds the fixed ends 0 and 1. Another derives each Out ease from its In partner,
 * which covers times the table does not hold. The last one feeds times before 0 and after 1. No
 * test changes shared state, so their order does not matter.
 */
#include <Tween/Ease.h>

#include <gtest/gtest.h>

#include <vector>

namespace {

using Tween::Ease;

struct EaseCase {
    Ease ease;
    float atQuarter;
    float atHalf;
};

// Worked out by hand from the textbook definitions (c1 = 1.70158 for back, c2 = c1 * 1.525 for
// in-out back; elastic periods 2pi/3 and 2pi/4.5; bounce 7.5625 / 2.75).
const std::vector<EaseCase> kCases = {
    {Ease::Linear, 0.25f, 0.5f},
    {Ease::InSine, 0.0761205f, 0.2928932f},        // 1 - cos(pi/8), 1 - cos(pi/4)
    {Ease::OutSine, 0.3826834f, 0.7071068f},       // sin(pi/8), sin(pi/4)
    {Ease::InOutSine, 0.1464466f, 0.5f},           // (1 - cos(pi/4)) / 2
    {Ease::InQuad, 0.0625f, 0.25f},
    {Ease::OutQuad, 0.4375f, 0.75f},
    {Ease::InOutQuad, 0.125f, 0.5f},
    {Ease::InCubic, 0.015625f, 0.125f},
    {Ease::OutCubic, 0.578125f, 0.875f},
    {Ease::InOutCubic, 0.0625f, 0.5f},
    {Ease::InQuart, 0.00390625f, 0.0625f},
    {Ease::OutQuart, 0.68359375f, 0.9375f},
    {Ease::InOutQuart, 0.03125f, 0.5f},
    {Ease::InQuint, 0.0009765625f, 0.03125f},
    {Ease::OutQuint, 0.7626953f, 0.96875f},
    {Ease::InOutQuint, 0.015625f, 0.5f},
    {Ease::InExpo, 0.0055243f, 0.03125f},          // 2^-7.5, 2^-5
    {Ease::OutExpo, 0.8232233f, 0.96875f},         // 1 - 2^-2.5, 1 - 2^-5
    {Ease::InOutExpo, 0.015625f, 0.5f},            // 2^-5 / 2
    {Ease::InCirc, 0.0317542f, 0.1339746f},        // 1 - sqrt(15/16), 1 - sqrt(3/4)
    {Ease::OutCirc, 0.6614378f, 0.8660254f},       // sqrt(7/16), sqrt(3/4)
    {Ease::InOutCirc, 0.0669873f, 0.5f},           // (1 - sqrt(3/4)) / 2
    {Ease::InBack, -0.0641366f, -0.0876975f},      // 2.70158 t^3 - 1.70158 t^2
    {Ease::OutBack, 0.8174097f, 1.0876975f},
    {Ease::InOutBack, -0.0996818f, 0.5f},          // 0.25 * (3.5949095 * 0.5 - 2.5949095) / 2
    {Ease::InElastic, -0.0055243f, -0.015625f},    // -2^-7.5 sin(-5.5 pi), -2^-5 sin(-23 pi / 6)
    {Ease::OutElastic, 0.9116117f, 1.015625f},     // 1 + 2^-2.5 sin(7 pi / 6), 1 + 2^-5 sin(17 pi / 6)
    {Ease::InOutElastic, 0.0119694f, 0.5f},        // -2^-5 sin(-6.125 * 2pi / 4.5) / 2
    {Ease::InBounce, 0.02734375f, 0.234375f},      // 1 - OutBounce(0.75), 1 - OutBounce(0.5)
    {Ease::OutBounce, 0.47265625f, 0.765625f},
    {Ease::InOutBounce, 0.1171875f, 0.5f},         // (1 - OutBounce(0.5)) / 2
};

TEST(Ease, EveryEaseHasItsTextbookValues) {
    // Linear plus ten families of In, Out and InOut make 31. The count looks at the table, not at
    // the enum, so a new ease needs its row and a new number here.
    ASSERT_EQ(kCases.size(), 31u) << "every ease is in the table";
    for (const EaseCase& c : kCases) {
        SCOPED_TRACE(Tween::ToString(c.ease));
        EXPECT_FLOAT_EQ(Tween::Evaluate(c.ease, 0.f), 0.f);
        // The table is rounded to about seven decimals, so the comparison uses an absolute
        // tolerance; the relative one of EXPECT_FLOAT_EQ would be too strict for small values such
        // as 0.0055243.
        EXPECT_NEAR(Tween::Evaluate(c.ease, 0.25f), c.atQuarter, 2e-6f);
        EXPECT_NEAR(Tween::Evaluate(c.ease, 0.5f), c.atHalf, 2e-6f);
        EXPECT_NEAR(Tween::Evaluate(c.ease, 1.f), 1.f, 1e-6f);
    }
}

TEST(Ease, OutIsInPlayedBackwards) {
    const std::vector<std::pair<Ease, Ease>> families = {
        {Ease::InSine, Ease::OutSine},   {Ease::InQuad, Ease::OutQuad},       {Ease::InCubic, Ease::OutCubic},
        {Ease::InQuart, Ease::OutQuart}, {Ease::InQuint, Ease::OutQuint},     {Ease::InExpo, Ease::OutExpo},
        {Ease::InCirc, Ease::OutCirc},   {Ease::InBack, Ease::OutBack},       {Ease::InElastic, Ease::OutElastic},
        {Ease::InBounce, Ease::OutBounce},
    };
    for (const auto& [in, out] : families) {
        SCOPED_TRACE(Tween::ToString(in));
        // The mirror rule is out(t) = 1 - in(1 - t). For Quad at 0.25 that is 1 - 0.75^2 = 0.4375,
        // the OutQuad value in the table.
        for (float t = 0.05f; t < 1.f; t += 0.1f) EXPECT_NEAR(Tween::Evaluate(out, t), 1.f - Tween::Evaluate(in, 1.f - t), 1e-5f);
    }
}

TEST(Ease, TimeOutsideTheTweenIsClamped) {
    // Back eases show a lost clamp clearly: the InBack formula at 1.5 would give about 5.29
    // instead of 1.
    EXPECT_FLOAT_EQ(Tween::Evaluate(Ease::OutBack, -0.5f), 0.f);
    EXPECT_NEAR(Tween::Evaluate(Ease::InBack, 1.5f), 1.f, 1e-6f);
}

}  // namespace
