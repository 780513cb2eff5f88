/*
 * Checks the curve through a list of points in two ways: by segment, where the raw cubic can be
 * compared with hand-worked values, and over the whole path from 0 to 1, where equal steps must
 * cover equal distances. Repeated points, a single place and unusable input are covered at the
 * end.
 */
#include <Tween/CatmullRomPath.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

namespace {

using Engine::Vector3;
using Tween::CatmullRomPath;

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

const std::vector<Vector3> kZigZag = {{0, 0, 0}, {1, 1, 0}, {2, 0, 1}, {3, 1, 0}};

TEST(CatmullRomPath, PassesThroughEveryPoint) {
    const CatmullRomPath path(kZigZag);
    ASSERT_EQ(path.SegmentCount(), 3u);
    for (std::size_t i = 0; i < path.SegmentCount(); ++i) {
        SCOPED_TRACE(i);
        ExpectNear(path.PointOnSegment(i, 0.f), kZigZag[i]);
        // The end of one segment is the start of the next, so together these checks also show that
        // the curve has no gaps.
        ExpectNear(path.PointOnSegment(i, 1.f), kZigZag[i + 1]);
    }
    ExpectNear(path.Evaluate(0.f), kZigZag.front());
    ExpectNear(path.Evaluate(1.f), kZigZag.back());
}

TEST(CatmullRomPath, InnerSegmentsAreTheStandardCatmullRomCubic) {
    // Segment 1 of (0,0) (1,1) (2,0) (3,1) at t = 0.5, worked out by hand:
    // 0.5 * (2 P1 + (P2 - P0) t + (2 P0 - 5 P1 + 4 P2 - P3) t^2 + (-P0 + 3 P1 - 3 P2 + P3) t^3).
    const CatmullRomPath path({{0, 0, 0}, {1, 1, 0}, {2, 0, 0}, {3, 1, 0}});
    // For x the t^2 and t^3 terms cancel, leaving 0.5 * (2 + 1) = 1.5; for y it is 0.5 * (2 - 1.5
    // + 0.5) = 0.5.
    ExpectNear(path.PointOnSegment(1, 0.5f), {1.5f, 0.5f, 0.f});
}

TEST(CatmullRomPath, IsTravelledAtConstantSpeed) {
    // Points unevenly spaced, so that the raw curve parameter runs at very different speeds.
    const CatmullRomPath path({{0, 0, 0}, {0.5f, 1, 0}, {4, 1, 0}, {5, -2, 0}}, 20);
    constexpr int kSamples = 200;
    float shortest = std::numeric_limits<float>::max();
    float longest = 0.f;
    float travelled = 0.f;
    for (int i = 1; i <= kSamples; ++i) {
        // The straight distance between neighbouring samples stands in for speed, as the parameter
        // advances by the same 1/200 each time.
        const float step = glm::length(path.Evaluate(static_cast<float>(i) / kSamples) -
                                       path.Evaluate(static_cast<float>(i - 1) / kSamples));
        shortest = std::min(shortest, step);
        longest = std::max(longest, step);
        travelled += step;
    }
    EXPECT_LT(longest / shortest, 1.05f);
    // Straight steps cut the corners of a curve, so their sum may fall slightly short of the
    // length; one percent allows for that.
    EXPECT_NEAR(travelled, path.Length(), path.Length() * 0.01f);
}

TEST(CatmullRomPath, RepeatedPointsAreDroppedAndOnePointIsAPlace) {
    // The repeated first point leaves two points and one segment, whose middle is x = (1 + 4) / 2
    // = 2.5.
    const CatmullRomPath path({{1, 2, 3}, {1, 2, 3}, {4, 2, 3}});
    EXPECT_EQ(path.SegmentCount(), 1u);
    ExpectNear(path.Evaluate(0.5f), {2.5f, 2.f, 3.f});

    // Two equal points shrink to one: no segment and no length, yet Evaluate must still return the
    // place and not divide by that zero length.
    const CatmullRomPath place({{1, 2, 3}, {1, 2, 3}});
    EXPECT_EQ(place.SegmentCount(), 0u);
    EXPECT_FLOAT_EQ(place.Length(), 0.f);
    ExpectNear(place.Evaluate(0.7f), {1, 2, 3});
}

TEST(CatmullRomPath, BadInputIsRejected) {
    EXPECT_THROW(CatmullRomPath({}), std::invalid_argument);
    EXPECT_THROW(CatmullRomPath(kZigZag, 0), std::invalid_argument);
    EXPECT_THROW(CatmullRomPath({{0, 0, 0}, {std::numeric_limits<float>::infinity(), 0, 0}}), std::invalid_argument);
}

}  // namespace
