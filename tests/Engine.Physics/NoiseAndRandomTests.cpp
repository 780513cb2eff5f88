/*
 * Samples the noise function and the random generators in bulk and checks their ranges,
 * repeatability and spread. The noise has no state, so its tests repeat calls with the same
 * coordinates. The generator tests fix a seed first, which makes the statistical bounds repeatable
 * from run to run. The static Random functions share one state, which is why a test that reads
 * them seeds them just before.
 */
#include <Engine/Mathf.h>
#include <Engine/Random.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <vector>

using namespace Engine;

namespace {

TEST(PerlinNoise, StaysWithinZeroAndOneAndUsesTheRange) {
    float lowest = 1.f;
    float highest = 0.f;
    for (int i = 0; i < 300; ++i) {
        for (int j = 0; j < 300; ++j) {
            // The steps are fractions, so the samples fall at many places inside the cells. x runs
            // from -40 to about 42.8 and y from -25 to about 32.7, which covers negative
            // coordinates too.
            const float n = Mathf::PerlinNoise(-40.f + i * 0.277f, -25.f + j * 0.193f);
            ASSERT_GE(n, 0.f);
            ASSERT_LE(n, 1.f);
            lowest = std::min(lowest, n);
            highest = std::max(highest, n);
        }
    }
    EXPECT_LT(lowest, 0.2f);
    EXPECT_GT(highest, 0.8f);
}

TEST(PerlinNoise, IsDeterministicSmoothAndHalfOnTheLattice) {
    std::vector<float> first;
    std::vector<float> second;
    for (int i = 0; i < 200; ++i) first.push_back(Mathf::PerlinNoise(i * 0.37f + 1000.f, i * 0.11f));
    for (int i = 0; i < 200; ++i) second.push_back(Mathf::PerlinNoise(i * 0.37f + 1000.f, i * 0.11f));
    EXPECT_EQ(first, second);
    // With y at 5 both coordinates are whole here, on either side of zero and far from it.
    for (const float x : {-3.f, 0.f, 7.f, 250.f, 1001.f}) {
        EXPECT_FLOAT_EQ(Mathf::PerlinNoise(x, 5.f), 0.5f);
    }
    // Small steps make small changes, also across cell borders and through zero.
    for (float x = -2.f; x < 2.f; x += 0.01f) {
        // A step of 0.001 may change the value by less than 0.01, so a jump at a cell border fails
        // even where the values on both sides are in range.
        EXPECT_LT(std::fabs(Mathf::PerlinNoise(x + 0.001f, 0.3f) - Mathf::PerlinNoise(x, 0.3f)), 0.01f) << x;
    }
}

TEST(PerlinNoise, RowsDiffer) {
    // Callers take separate rows (y = 0, 5, 10) for separate axes; they must not move together.
    float diff05 = 0.f;
    float diff510 = 0.f;
    for (int i = 0; i < 100; ++i) {
        // The rows are whole, so at a whole x they would all give 0.5; starting at 0.5 with a step
        // of 0.31 keeps nearly all samples off such points.
        const float x = 0.5f + i * 0.31f;
        diff05 += std::fabs(Mathf::PerlinNoise(x, 0.f) - Mathf::PerlinNoise(x, 5.f));
        diff510 += std::fabs(Mathf::PerlinNoise(x, 5.f) - Mathf::PerlinNoise(x, 10.f));
    }
    // Over 100 samples this asks for a mean difference above 0.02.
    EXPECT_GT(diff05, 2.f);
    EXPECT_GT(diff510, 2.f);
}

TEST(RandomSource, SameSeedSameSequenceAndInitStateRestarts) {
    RandomSource a(42);
    RandomSource b(42);
    RandomSource c(43);
    std::vector<std::uint32_t> sa, sb, sc;
    for (int i = 0; i < 50; ++i) {
        sa.push_back(a.NextUInt());
        sb.push_back(b.NextUInt());
        sc.push_back(c.NextUInt());
    }
    EXPECT_EQ(sa, sb);
    EXPECT_NE(sa, sc);
    a.InitState(42);
    EXPECT_EQ(a.NextUInt(), sa[0]);

    Random::InitState(7);
    const float v1 = Random::value();
    const int r1 = Random::Range(0, 1000);
    Random::InitState(7);
    EXPECT_EQ(Random::value(), v1);
    EXPECT_EQ(Random::Range(0, 1000), r1);
    RandomSource zero(0);  // a zero seed still gives numbers
    // Compares two draws in a row, so a state stuck at one value would fail.
    EXPECT_NE(zero.NextUInt(), zero.NextUInt());
}

TEST(RandomSource, WholeNumbersCoverTheirRangeEvenly) {
    RandomSource rng(5);
    std::array<int, 10> counts{};
    for (int i = 0; i < 100000; ++i) {
        const int v = rng.Range(0, 10);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 10);
        ++counts[static_cast<std::size_t>(v)];
    }
    for (int count : counts) EXPECT_NEAR(count, 10000, 500);

    struct Case {
        int min, max, low, high;  // expected inclusive bounds of the results
    };
    // The first end can come out and the second cannot, also when they are reversed: 10 to 0 gives
    // 1 to 10. Equal ends give that value. The last case spans more than an int can count.
    for (const Case c : {Case{5, 5, 5, 5}, Case{5, 6, 5, 5}, Case{-3, 2, -3, 1}, Case{10, 0, 1, 10},
                         Case{INT_MIN, INT_MAX, INT_MIN, INT_MAX - 1}}) {
        int low = INT_MAX;
        int high = INT_MIN;
        for (int i = 0; i < 20000; ++i) {
            const int v = rng.Range(c.min, c.max);
            low = std::min(low, v);
            high = std::max(high, v);
        }
        EXPECT_GE(low, c.low) << c.min << ".." << c.max;
        EXPECT_LE(high, c.high) << c.min << ".." << c.max;
        // The ends must be reached only where 20000 draws are sure enough to hit them. The
        // subtraction is done in long long because the widest case would overflow an int.
        if (static_cast<long long>(c.high) - c.low < 100) {
            EXPECT_EQ(low, c.low) << c.min << ".." << c.max;
            EXPECT_EQ(high, c.high) << c.min << ".." << c.max;
        }
    }
}

TEST(RandomSource, FloatsStayWithinTheirEnds) {
    RandomSource rng(11);
    double sum = 0.0;
    for (int i = 0; i < 100000; ++i) {
        const float v = rng.value();
        ASSERT_GE(v, 0.f);
        ASSERT_LE(v, 1.f);
        sum += v;
        const float r = rng.Range(-2500.f, 2500.f);
        ASSERT_GE(r, -2500.f);
        ASSERT_LE(r, 2500.f);
        // Reversed ends are accepted for floats as well.
        const float backwards = rng.Range(3.f, -1.f);
        ASSERT_GE(backwards, -1.f);
        ASSERT_LE(backwards, 3.f);
    }
    EXPECT_NEAR(sum / 100000.0, 0.5, 0.01);
    EXPECT_EQ(rng.Range(2.5f, 2.5f), 2.5f);
}

TEST(RandomSource, PointsInsideTheUnitCircleFillTheDisc) {
    RandomSource rng(3);
    double r2 = 0.0;
    std::array<int, 4> quadrants{};
    for (int i = 0; i < 50000; ++i) {
        const Vector2 p = rng.insideUnitCircle();
        ASSERT_LE(glm::length(p), 1.f + 1e-6f);
        r2 += glm::dot(p, p);
        // A negative x adds 1 and a negative y adds 2, so (-0.3, -0.4) counts in quadrant 3.
        ++quadrants[static_cast<std::size_t>((p.x >= 0 ? 0 : 1) + (p.y >= 0 ? 0 : 2))];
    }
    // The mean squared radius of a uniform unit disc is 1/2; drawing the radius itself evenly
    // would give 1/3.
    EXPECT_NEAR(r2 / 50000.0, 0.5, 0.01);  // uniform over the area, not crowded at the centre
    for (int q : quadrants) EXPECT_NEAR(q, 12500, 500);
}

}  // namespace
