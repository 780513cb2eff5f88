#include <Engine/Runtime.h>
#include <Engine/Scene.h>
#include <Engine/SceneObject.h>
#include <Game.Proto/CharacterController.h>
#include <Game.Proto/FailObjects.h>
#include <Game.Proto/JumpMarks.h>
#include <Game.Proto/JumpStates.h>
#include <Game.Proto/PerfectJumpTarget.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

namespace {

using namespace Game::Proto;
using CharState = CharacterController::CharState;

TEST(TripleJumpRules, TheStateMovesOnFromJumpToJumpAndElseToTheLastJump) {
    const std::pair<CharState, CharState> cases[] = {
        {CharState::WaitForFirstJump, CharState::WaitForSecondJump},
        {CharState::WaitForSecondJump, CharState::WaitForThirdJump},
        {CharState::WaitForThirdJump, CharState::Jumping1},
        {CharState::Jumping1, CharState::Jumping1},
        {CharState::Idle, CharState::Jumping1},
        {CharState::JumpedOver, CharState::Jumping1},
    };
    for (const auto& [from, to] : cases) EXPECT_EQ(CharacterController::Advanced(from), to) << static_cast<int>(from);
}

TEST(TripleJumpRules, TheMovingRingCoversThePerfectRingAtTheMarkAndVanishesAtFourTenths) {
    struct Case {
        float s;
        float ratio;
        float scale;
    };
    const Case cases[] = {
        {0.f, 0.5f, 0.5f},     // exactly the perfect ring (its scale is half the moving ring's)
        {-1.f, 0.5f, 1.f},     // far before the mark: the whole ring
        {-0.5f, 0.5f, 0.75f},
        {0.2f, 0.5f, 0.25f},   // shrinking past the mark
        {0.4f, 0.5f, 0.f},     // gone
        {0.8f, 0.5f, 0.5f},    // and growing again beyond it
        {0.f, 0.7f, 0.7f},     // a larger perfect ring: the moving one meets it at the mark too
        {-1.f, 0.7f, 1.2f},
        {0.4f, 0.3f, 0.f},     // a smaller one would turn the ring inside out: it stays at nothing
    };
    for (const Case& c : cases)
        EXPECT_NEAR(PerfectJumpCircleMarker::RingScale(c.s, c.ratio), c.scale, 1e-6f) << "s " << c.s << " ratio " << c.ratio;
}

TEST(TripleJumpRules, AnInterruptedJumpWaitsForItsLandingInRealTime) {
    struct Case {
        float normalizedTime;
        float length;
        float wait;
    };
    const Case cases[] = {
        {0.5f, 1.f, 0.3f},  // tapped half way: the rest of the hop
        {0.5f, 2.f, 0.6f},
        {0.f, 1.5f, 1.2f},
        {0.8f, 1.f, 0.f},  // landed: at once
        {0.95f, 1.f, 0.f},
        {1.3f, 1.f, 0.f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(JumpToTargetInterrupted::WaitBeforeNext(c.normalizedTime, c.length), c.wait, 1e-6f)
            << "t " << c.normalizedTime << " length " << c.length;
}

// A springboard at x = 10 with its short spot at 4, its far one at 18 (and higher) and its fail spot
// below it; a fail line at 3, a fail marker at 20 (scale 0.5: it reaches 5 units) and a fail timer.
struct Springboard : ::testing::Test {
    Engine::Runtime runtime;
    PerfectJumpTarget* target = nullptr;
    FailPlane* line = nullptr;
    FailJumpMarker* marker = nullptr;
    FailTimer* timer = nullptr;

    Springboard() {
        runtime.scenes().Register("Board", [this](Engine::Scene& s) {
            auto at = [&](const char* name, Engine::Vector3 where) -> Engine::SceneObject& {
                Engine::SceneObject& n = s.CreateObject(name);
                n.transform().SetPosition(where);
                return n;
            };
            target = &at("Springboard", {10.f, 5.f, 0.f}).AddComponent<PerfectJumpTarget>();
            target->badTargetCloser = &at("Closer", {4.f, 5.f, 0.f});
            target->badTargetFar = &at("Far", {18.f, 7.f, 0.f});
            target->failTarget = &at("Fail", {9.f, 1.f, 0.f});
            line = &at("Line", {3.f, 0.f, 0.f}).AddComponent<FailPlane>();
            Engine::SceneObject& high = at("Marker", {20.f, 4.f, 0.f});
            high.transform().SetLocalScale({0.5f, 1.f, 1.f});
            marker = &high.AddComponent<FailJumpMarker>();
            timer = &at("Timer", {0.f, 0.f, 0.f}).AddComponent<FailTimer>();
            timer->time = 0.1f;
        });
        auto loading = runtime.scenes().LoadSceneAsync("Board");
        for (int i = 0; i < 10 && !loading->isDone(); ++i) Frame();
    }
    void Frame() { runtime.RunFrame(runtime.time().fixedDeltaTime); }
};

TEST_F(Springboard, TheScoreMovesTheLandingTowardsTheShortOrTheFarSpot) {
    ASSERT_NE(target, nullptr);
    struct Case {
        float score;
        Engine::Vector3 landing;
    };
    const Case cases[] = {
        {0.f, {10.f, 5.f, 0.f}},    // perfect: on the board
        {-0.5f, {7.f, 5.f, 0.f}},   // half way to the short spot
        {-1.f, {4.f, 5.f, 0.f}},
        {0.5f, {14.f, 6.f, 0.f}},   // half way to the far spot
        {0.25f, {12.f, 5.5f, 0.f}},
    };
    for (const Case& c : cases) {
        const Engine::Vector3 at = target->GetTargetByPerfectionScore(c.score);
        EXPECT_NEAR(at.x, c.landing.x, 1e-5f) << c.score;
        EXPECT_NEAR(at.y, c.landing.y, 1e-5f) << c.score;
    }
    EXPECT_EQ(target->GetFailPosition(), (Engine::Vector3{9.f, 1.f, 0.f}));
    EXPECT_EQ(target->GetFailHeight(), 1.f);
    EXPECT_THROW(target->GetTargetByPerfectionScore(std::numeric_limits<float>::quiet_NaN()), std::invalid_argument);
    target->failTarget = {};
    EXPECT_THROW(target->GetFailPosition(), std::logic_error);
}

TEST_F(Springboard, EachFailObjectFailsWhereItSays) {
    struct Case {
        FailPlane* plane;
        Engine::Vector3 position;
        bool failed;
    };
    const Case cases[] = {
        {line, {2.9f, 0.f, 0.f}, false},
        {line, {3.f, 0.f, 0.f}, false},  // on the line is not past it
        {line, {3.01f, 9.f, 0.f}, true},
        {marker, {16.f, 3.f, 0.f}, true},   // beside it (4 units) and below
        {marker, {25.f, 3.9f, 0.f}, true},  // at its reach
        {marker, {25.5f, 3.f, 0.f}, false}, // beyond its reach
        {marker, {20.f, 4.5f, 0.f}, false}, // above it
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.plane->HaveFailed(c.position), c.failed)
            << c.plane->sceneObject().name() << " at " << c.position.x << ", " << c.position.y;

    // The timer counts the frames it is asked in, not the frames that pass.
    Frame();
    EXPECT_FALSE(timer->HaveFailed({}));
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_FALSE(timer->HaveFailed({}));
    for (int i = 0; i < 5; ++i) {
        Frame();
        timer->HaveFailed({});
    }
    Frame();
    EXPECT_TRUE(timer->HaveFailed({}));
}

}  // namespace
