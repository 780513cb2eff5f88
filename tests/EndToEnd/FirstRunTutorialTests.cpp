/*
 * Plays the booted game frame by frame, answers the tutorial's hints with queued pointer input,
 * and checks that they come one at a time and in order. SetUp boots to the started game and
 * attaches recorders to the jump, floor and completion signals. The test then dispatches
 * StartGame, and its loop polls what is visible, queues presses and releases, and follows the
 * booster's fuel. What was recorded is judged after the loop ends, by completion or at the frame
 * limit.
 */
#include <Engine/Scene.h>
#include <Engine/Ui/CanvasGroup.h>
#include <Game.Proto.Shared/GameSignals.h>
#include <Game.Proto.Shared/JetpackBooster.h>
#include <Game.Proto.Shared/TapToBoost.h>
#include <Game.Proto.Shared/TutorialTriggerView.h>
#include <TestSupport/BootedGame.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace Game::Proto::Shared;

// The whole game on a device that has never run it: the first run meets the tutorial's steps. A
// player answers each hint the moment it shows, as the hint asks: a tap for the jump, then a hold.
struct FirstRunTutorialTest : ::testing::Test, TestSupport::BootedGame {
    std::vector<std::string> jumps;
    std::vector<int> floorsBroken;
    int completed = 0;
    // The handlers write into this fixture's fields by reference, so TearDown drops these handles
    // before the host goes.
    std::vector<Inject::Subscription> subscriptions;

    void SetUp() override {
        Boot();
        ASSERT_TRUE(RunUntilStarted());
        host->RunFrames(5);
        auto& c = context();
        subscriptions.push_back(c.GetInstance<CharacterJumped>()->Subscribe([&](std::string v) { jumps.push_back(v); }));
        subscriptions.push_back(c.GetInstance<FloorDestroyed>()->Subscribe(
            [&](std::int32_t level, std::int32_t) { floorsBroken.push_back(level); }));
        subscriptions.push_back(c.GetInstance<CompleteGame>()->Subscribe([&] { ++completed; }));
    }
    void TearDown() override {
        subscriptions.clear();
        Shutdown();
    }
    TutorialTriggerView* Step(const std::string& id) {
        for (auto* step : runtime().FindObjectsOfType<TutorialTriggerView>())
            if (step->Id() == id) return step;
        return nullptr;
    }
    bool Shows(TutorialTriggerView& step) { return step.tutorialGO && step.tutorialGO->activeInHierarchy(); }
};

TEST_F(FirstRunTutorialTest, TheHintsComeOneAtATimeInOrderAndEachAnswerDoesWhatItAsks) {
    TutorialTriggerView* jump = Step("1_jump");
    TutorialTriggerView* boost = Step("2_boost");
    auto* boostHint = runtime().FindObjectOfType<TapToBoost>();
    ASSERT_TRUE(jump && boost && boostHint);
    auto& boostHintGroup = *boostHint->sceneObject().GetComponent<Engine::CanvasGroup>();
    auto booster = context().GetInstance<JetpackBooster>();
    context().GetInstance<StartGame>()->Dispatch();

    std::vector<std::string> shown;  // each hint once, in the order they first show
    // If the second hint never shows, the last fuel check compares 2 with -1 and fails.
    float fuelAtHold = -1.f, lowestFuel = 2.f;
    bool tapping = false;
    for (int frame = 0; frame < 3000 && completed == 0; ++frame) {
        host->RunFrame();
        // A press queued after frame 10 is there for frame 11, and its release is queued once
        // frame 11 has run. Queued together, both would reach the same frame.
        if (tapping) {  // the jump's tap: let go in the frame after the press
            runtime().input().QueuePointer(false, {0.f, 0.f});
            tapping = false;
        }
        const bool jumpShows = Shows(*jump), boostShows = Shows(*boost);
        const bool tapToBoostShows = boostHintGroup.alpha() > 0.f;
        ASSERT_LE(int(jumpShows) + int(boostShows) + int(tapToBoostShows), 1) << "two hints at once, frame " << frame;
        if (jumpShows && shown.empty()) {
            shown.push_back(jump->Id());
            runtime().input().QueuePointer(true, {0.f, 0.f});
            tapping = true;
        }
        // A boost hint that came before the jump hint would not be recorded here, and the
        // comparison of `shown` would fail.
        if (boostShows && shown.size() == 1) {
            shown.push_back(boost->Id());
            EXPECT_TRUE(booster->IsEnabled()) << "the hold the hint asks for can fire the jetpack";
            fuelAtHold = booster->AmountLeft();
            runtime().input().QueuePointer(true, {0.f, 0.f});  // and held to the end of the run
        }
        // The first reading equals `fuelAtHold`, so only fuel burnt in later frames can make the
        // lowest value strictly smaller.
        if (fuelAtHold >= 0.f) lowestFuel = std::min(lowestFuel, booster->AmountLeft());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"1_jump", "2_boost"}));
    EXPECT_EQ(jumps.size(), 1u) << "the tap that closes the first step is taken as the jump";
    EXPECT_LT(lowestFuel, fuelAtHold) << "the hold that closes the second step fires the jetpack";
    EXPECT_FALSE(jump->ShouldPlayTutorial());
    EXPECT_FALSE(boost->ShouldPlayTutorial());
    EXPECT_FALSE(floorsBroken.empty());
    EXPECT_EQ(completed, 1);
}

}  // namespace
