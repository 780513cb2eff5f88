/*
 * Checks where a jump from a springboard lands for a given quality score. The fixture builds one
 * board with three child markers and loads it through the engine; the test then asks the target
 * component for landing points and compares them with hand-made interpolations. The sign of the
 * score picks the marker and its size says how far to go towards it.
 */
#include <Engine/Runtime.h>
#include <Engine/Scene.h>
#include <Engine/SceneObject.h>
#include <Game.Proto.One/PerfectJumpTarget.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

namespace {

using Game::Proto::One::PerfectJumpTarget;

// A springboard at x = 10 with its short landing spot at 4 and its far one at 18.
struct Springboard : ::testing::Test {
    Engine::Runtime runtime;
    Engine::Scene* scene = nullptr;
    PerfectJumpTarget* target = nullptr;

    // Loads the scene but does not check that it arrived. The target stays null if the builder did
    // not run, and the test asserts on that first.
    Springboard() {
        runtime.scenes().Register("Board", [this](Engine::Scene& s) {
            Engine::SceneObject& board = s.CreateObject("Springboard");
            board.transform().SetPosition({10.f, 5.f, 0.f});
            target = &board.AddComponent<PerfectJumpTarget>();
            // Creates a marker at scene coordinates: the expected landings repeat these numbers
            // without the board's own position added.
            auto node = [&](const char* name, Engine::Vector3 at) {
                Engine::SceneObject& n = board.CreateChild(name);
                n.transform().SetPosition(at);
                return &n;
            };
            target->badTargetCloser = node("Closer", {4.f, 5.f, 0.f});
            target->badTargetFar = node("Far", {18.f, 7.f, 0.f});
            target->failTarget = node("Fail", {10.f, 1.f, 0.f});
        });
        auto loading = runtime.scenes().LoadSceneAsync("Board");
        for (int i = 0; i < 10 && !loading->isDone(); ++i) runtime.RunFrame(runtime.time().fixedDeltaTime);
    }
};

TEST_F(Springboard, TheScoreMovesTheLandingTowardsTheShortOrTheFarSpot) {
    ASSERT_NE(target, nullptr);
    struct Case {
        float score;
        float x;
        float y;
    };
    const Case cases[] = {
        {0.f, 10.f, 5.f},    // perfect: on the board itself
        {-0.5f, 7.f, 5.f},   // early: half way to the short spot
        {-1.f, 4.f, 5.f},
        {0.25f, 12.f, 5.5f},  // late: a quarter of the way to the far spot
        {1.f, 18.f, 7.f},
    };
    // For 0.25 the result is 10 + 0.25 x (18 - 10) = 12 and 5 + 0.25 x (7 - 5) = 5.5; for -0.5 it
    // is 10 + 0.5 x (4 - 10) = 7.
    for (const Case& c : cases) {
        const Engine::Vector3 at = target->GetTargetByPerfectionScore(c.score);
        EXPECT_FLOAT_EQ(at.x, c.x) << "score " << c.score;
        EXPECT_FLOAT_EQ(at.y, c.y) << "score " << c.score;
    }
    // The fail height is the y of the fail marker.
    EXPECT_FLOAT_EQ(target->GetFailHeight(), 1.f);
    // NaN is neither early nor late, so it is refused instead of giving a NaN position.
    EXPECT_THROW(target->GetTargetByPerfectionScore(std::numeric_limits<float>::quiet_NaN()), std::invalid_argument);
}

}  // namespace
