/*
 * Runs the transform tweens on real scene objects and checks the positions and scales they produce
 * on the way and at the end. Moves are tested in world and local space, whole and one axis at a
 * time, with parents that make the two spaces differ. Punches, jumps and paths are sampled during
 * the motion as well, since their end value alone says nothing about their shape. A tolerance of 0
 * at the end of these demands the exact target, not a close one. The last test feeds values that
 * are not finite and expects each call to refuse them.
 */
#include "TweenTestSupport.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <stdexcept>
#include <utility>
#include <vector>

namespace {

using Engine::Vector3;
using Tween::Ease;
using TweenTests::ExpectNear;

class TransformTweenTest : public TweenTests::TweenTest {
protected:
    // Makes a new object for each call, so several transforms in one test do not influence each
    // other. The position is in world space.
    Engine::Transform& MakeTransform(Vector3 position = Vector3(0.f)) {
        Engine::Transform& t = MakeObject().transform();
        t.SetPosition(position);
        return t;
    }
};

TEST_F(TransformTweenTest, MovesAndScalesReachTheirEndValues) {
    Engine::Transform& parent = MakeTransform({10, 0, 0});
    Engine::Transform& child = parent.sceneObject().CreateChild("Child").transform();
    Engine::Transform& other = MakeTransform({1, 2, 3});

    // The target is a world position. The parent stands at x = 10, so the child's local x must
    // come out as 0.
    Tween::DoMove(child, {10, 5, 0}, 0.5f);
    Tween::DoScale(other, 2.f, 0.5f);
    // Twice the tweens' length, so they have ended before the next pair drives the same
    // transforms.
    Seconds(1.f);
    ExpectNear(child.localPosition(), {0, 5, 0});
    ExpectNear(other.localScale(), {2, 2, 2});

    Tween::DoLocalMove(child, {1, 0, 0}, 0.5f);
    Tween::DoScale(other, {1, 3, 1}, 0.5f);
    Seconds(1.f);
    // Local x = 1 under a parent at x = 10 gives 11 in the world.
    ExpectNear(child.position(), {11, 0, 0});
    ExpectNear(other.localScale(), {1, 3, 1});
}

TEST_F(TransformTweenTest, OneAxisMovesRunSideBySideWithTheirOwnEases) {
    Engine::Transform& t = MakeTransform({4, 1, 7});
    Tween::DoMoveX(t, 0.f, 1.f).SetEase(Ease::Linear);
    Tween::DoMoveY(t, 9.f, 0.5f).SetEase(Ease::InQuad).SetDelay(0.5f);
    Seconds(0.5f);
    // x is half-way from 4 to 0, while y still waits out its delay. z stays at 7 throughout, which
    // shows that a one-axis move leaves the other axes alone.
    ExpectNear(t.position(), {2, 1, 7});
    Seconds(0.25f);
    ExpectNear(t.position(), {1, 3, 7});  // y: 1 + 8 * 0.5^2
    Seconds(0.25f);
    ExpectNear(t.position(), {0, 9, 7});

    Engine::Transform& parent = MakeTransform({0, 10, 0});
    Engine::Transform& child = parent.sceneObject().CreateChild("Child").transform();
    Tween::DoLocalMoveZ(child, 3.f, 0.25f);
    Tween::DoLocalMoveY(child, -1.f, 0.25f).SetRelative();
    Tween::DoMoveZ(parent, -2.f, 0.25f);
    Seconds(0.5f);
    ExpectNear(child.localPosition(), {0, -1, 3});
    // The parent has moved to z = -2 and the child stands 3 ahead of it, hence 1. In y it is the
    // parent's 10 plus the relative -1.
    ExpectNear(child.position(), {0, 9, 1});
}

TEST_F(TransformTweenTest, APunchSwingsAsToldAndReturnsToTheStartScale) {
    struct Case {
        int vibrations;
        float elasticity;
    };
    for (const Case c : {Case{3, 1.f}, Case{1, 1.f}, Case{3, 0.f}}) {
        SCOPED_TRACE(testing::Message() << c.vibrations << " vibrations, elasticity " << c.elasticity);
        Engine::Transform& t = MakeTransform();
        t.SetLocalScale({2, 2, 2});
        Tween::DoPunchScale(t, {0.2f, 0.2f, 0.2f}, 0.3f, c.vibrations, c.elasticity).SetEase(Ease::Linear);
        float highest = 2.f;
        float lowest = 2.f;
        int crossings = 0;
        float previous = 0.f;
        // 400 frames of 1 ms outlast the 0.3 s punch, and the steps are fine enough to catch each
        // swing near its peak.
        for (int frame = 0; frame < 400; ++frame) {
            runtime.RunFrame(0.001f);
            const float offset = t.localScale().x - 2.f;
            highest = std::max(highest, t.localScale().x);
            lowest = std::min(lowest, t.localScale().x);
            if (offset * previous < 0.f) ++crossings;
            // Keeps the last offset that was not 0, so a frame landing exactly on the start scale
            // does not hide the change of sign around it.
            if (offset != 0.f) previous = offset;
        }
        ExpectNear(t.localScale(), {2, 2, 2}, 0.f);
        EXPECT_GT(highest, 2.1f);
        // The punch of 0.2 on a scale of 2 must never pass 2.2; the small extra allows for float
        // rounding.
        EXPECT_LT(highest, 2.2f + 1e-5f);
        if (c.elasticity == 0.f) {
            EXPECT_FLOAT_EQ(lowest, 2.f) << "no swing past the start";
            EXPECT_EQ(crossings, 0);
        } else {
            EXPECT_LT(lowest, 1.97f);
            // Each vibration swings out to both sides, so three make six half swings with five
            // crossings between them. The return to the start at the very end is not a change of
            // sign and is not counted.
            EXPECT_EQ(crossings, 2 * c.vibrations - 1);
        }
    }
}

TEST_F(TransformTweenTest, AJumpArcsAboveTheLineAndLandsOnItsTarget) {
    Engine::Transform& t = MakeTransform({0, 1, 0});
    bool landed = false;
    Tween::DoJump(t, {4, 1, 2}, 2.8f, 1, 1.f).SetEase(Ease::Linear).OnComplete([&] { landed = true; });
    Seconds(0.25f);
    ExpectNear(t.position(), {1, 1 + 2.8f * 0.75f, 0.5f});  // 4 h s (1 - s) at s = 1/4
    Seconds(0.25f);
    ExpectNear(t.position(), {2, 3.8f, 1});  // the top of the arc
    Seconds(0.5f);
    EXPECT_TRUE(landed);
    ExpectNear(t.position(), {4, 1, 2}, 0.f);

    // Two hops down a slope touch the line half-way.
    Engine::Transform& hopper = MakeTransform({0, 4, 0});
    Tween::DoJump(hopper, {8, 0, 0}, 1.f, 2, 1.f).SetEase(Ease::Linear);
    Seconds(0.25f);
    // Each hop takes half of the time. At a quarter the line is at y = 3 and the first hop adds
    // its full height of 1.
    ExpectNear(hopper.position(), {2, 4, 0});  // the top of the first hop
    Seconds(0.25f);
    ExpectNear(hopper.position(), {4, 2, 0});
    Seconds(0.5f);
    ExpectNear(hopper.position(), {8, 0, 0}, 0.f);

    EXPECT_THROW(Tween::DoJump(hopper, {0, 0, 0}, 1.f, 0, 1.f), std::invalid_argument);
}

TEST_F(TransformTweenTest, APathPassesThroughItsPointsAndEndsOnTheLast) {
    Engine::Transform& t = MakeTransform({0, 0, 0});
    const std::vector<Vector3> points = {{2, 3, 0}, {5, 1, 1}, {6, 4, 0}};
    Tween::DoPath(t, points, 1.f).SetEase(Ease::Linear);
    std::vector<float> nearest(points.size(), std::numeric_limits<float>::max());
    Vector3 previous = t.position();
    float longestStep = 0.f;
    for (int frame = 0; frame < 1000; ++frame) {
        runtime.RunFrame(0.001f);
        // Remembers for each waypoint how close any frame has come to it.
        for (std::size_t i = 0; i < points.size(); ++i) nearest[i] = std::min(nearest[i], glm::length(t.position() - points[i]));
        longestStep = std::max(longestStep, glm::length(t.position() - previous));
        previous = t.position();
    }
    // A waypoint can fall between two frames, so the nearest sample may miss it by up to one
    // frame's travel. The longest step measured is therefore the tolerance.
    for (std::size_t i = 0; i < points.size(); ++i) EXPECT_LE(nearest[i], longestStep) << "point " << i;
    ExpectNear(t.position(), points.back(), 0.f);

    // Relative waypoints count from the start; a waypoint where the transform already is adds nothing.
    Engine::Transform& r = MakeTransform({1, 1, 1});
    Tween::DoLocalPath(r, {{0, 0, 0}, {0, 2, 0}}, 0.5f).SetRelative().SetEase(Ease::Linear);
    Seconds(0.25f);
    // The waypoints become {1, 1, 1} and {1, 3, 1}. The first has no length, so half of the time
    // is half of the way along the second stretch.
    ExpectNear(r.localPosition(), {1, 2, 1});
    Seconds(0.25f);
    ExpectNear(r.localPosition(), {1, 3, 1});

    EXPECT_THROW(Tween::DoPath(t, {}, 1.f), std::invalid_argument);
    EXPECT_THROW(Tween::DoPath(t, points, 1.f, 0), std::invalid_argument);
}

}  // namespace

namespace {

// A NaN end would be written into the value at the first step and stay there: refused at the call,
// and nothing is tweened.
TEST_F(TransformTweenTest, NonFiniteStartOrEndValuesAreRefusedAtTheCall) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    Engine::Transform& t = MakeTransform({1, 2, 3});
    float value = 0.f;
    // Each call is wrapped so that it runs inside EXPECT_THROW, and its name tells which one
    // failed to throw.
    const std::vector<std::pair<const char*, std::function<void()>>> calls = {
        {"DoMove", [&] { Tween::DoMove(t, {nan, 0, 0}, 1.f); }},
        {"DoLocalMoveY", [&] { Tween::DoLocalMoveY(t, inf, 1.f); }},
        {"DoScale", [&] { Tween::DoScale(t, nan, 1.f); }},
        {"DoFloat", [&] { Tween::DoFloat([&] { return value; }, [&](float v) { value = v; }, nan, 1.f); }},
        {"DoVector3", [&] { Tween::DoVector3([] { return Vector3(0.f); }, [](Vector3) {}, {0, -inf, 0}, 1.f); }},
        {"DoValue from", [&] { Tween::DoValue(nan, 1.f, 1.f, [&](float v) { value = v; }); }},
        {"DoValue to", [&] { Tween::DoValue(0.f, nan, 1.f, [&](float v) { value = v; }); }},
    };
    for (const auto& [name, call] : calls) EXPECT_THROW(call(), std::invalid_argument) << name;
    // A refused call must not leave a tween registered, or it would write into the values during
    // the second that follows.
    EXPECT_EQ(Tween::Manager().ActiveCount(), 0u);
    Seconds(1.f);
    EXPECT_EQ(t.position(), Vector3(1, 2, 3));
    EXPECT_EQ(value, 0.f);
}

}  // namespace
