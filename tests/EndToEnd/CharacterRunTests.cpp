/*
 * Plays whole runs of the booted game by queueing pointer events and stepping frames, then judges
 * them by the signals received, the lines logged and the state of the scene's objects. The fixture
 * boots, restarts the gameplay scene and subscribes; a test then starts the run, waits for a
 * position, taps and steps on until the character is finished. Scene objects are looked up afresh
 * by the helpers, since a restart replaces them. Time is counted in frames, sixty to the second.
 */
#include <App/GameHost.h>
#include <Brisendo.Core/AppRoot.h>
#include <Engine/Animation/Animator.h>
#include <Engine/Physics/Rigidbody.h>
#include <Engine/Scene.h>
#include <Engine/Ui/Text.h>
#include <Game.Flow/GameStartedAwaiter.h>
#include <Game.Flow/Signals.h>
#include <Game.Proto.One/CharacterController.h>
#include <Game.Proto.One/PerfectJumpTarget.h>
#include <Game.Proto.One/TheGuy.h>
#include <Game.Proto.Shared/Floor.h>
#include <Game.Proto.Shared/GameSignals.h>
#include <Game.Proto.Shared/IGameBalance.h>
#include <Game.Proto.Shared/PlayerStats.h>
#include <Game.Proto.Shared/ProtoConfig.h>
#include <Game.Proto.Shared/SceneMarkers.h>
#include <TestSupport/BootedGame.h>
#include <TestSupport/LogCapture.h>
#include <TestSupport/TempDir.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace Game::Proto::Shared;
using Game::Proto::One::CharacterController;
using Game::Proto::One::PerfectJumpTarget;
using Game::Proto::One::TheGuy;
using CharState = CharacterController::CharState;

// The whole game booted headless, its tutorial already done on this device (so that nothing slows the
// run), standing at the start of a run; the run's signals are counted.
struct CharacterRunTest : ::testing::Test, TestSupport::BootedGame {
    // Capturing starts before SetUp boots the game, so the lines of the boot are in here as well
    // as those of the run.
    TestSupport::LogCapture log;
    std::vector<std::string> jumped;
    std::vector<PerfectionScoreLabel> verdicts;
    std::vector<int> floorsBroken;
    int completed = 0;
    // Holds the handlers that write into the vectors above; dropping an entry ends its
    // subscription.
    std::vector<Inject::Subscription> subscriptions;

    void SetUp() override {
        Boot();
        ASSERT_TRUE(RunUntilStarted());
        for (const char* step : {"1_jump", "2_boost"})
            runtime().prefs().SetString(std::string("local:tutorial_") + step, "False");
        // A fresh scene whose tutorial volumes read the settings above.
        Engine::Ref<Engine::Scene> old(runtime().scenes().GetActiveScene());
        // Dispatched after the settings are written, because the new scene's volumes read them.
        // The wait needs both halves: until `old` is empty the lookup could still return the
        // character of the scene being left.
        context().GetInstance<Game::Flow::RestartGame>()->Dispatch();
        ASSERT_TRUE(RunUntil([&] { return !old && character() != nullptr; }));
        host->RunFrames(5);

        auto& c = context();
        // Subscribed after the restart, so that nothing the earlier scene sent is counted.
        subscriptions.push_back(c.GetInstance<CharacterJumped>()->Subscribe([&](std::string v) { jumped.push_back(v); }));
        subscriptions.push_back(
            c.GetInstance<GotPerfectionScore>()->Subscribe([&](PerfectionScoreLabel l) { verdicts.push_back(l); }));
        subscriptions.push_back(
            c.GetInstance<FloorDestroyed>()->Subscribe([&](std::int32_t level, std::int32_t) { floorsBroken.push_back(level); }));
        subscriptions.push_back(c.GetInstance<CompleteGame>()->Subscribe([&] { ++completed; }));
    }
    void TearDown() override {
        // The handlers go before the host does, so none of them can be called while the game shuts
        // down.
        subscriptions.clear();
        Shutdown();
    }
    // The limit is in frames: 1200 are twenty seconds of play. The result is false when the
    // condition never held within them, so callers must check it.
    bool RunUntil(const std::function<bool()>& condition, int limit = 1200) { return BootedGame::RunUntil(condition, limit); }
    CharacterController* character() { return runtime().FindObjectOfType<CharacterController>(); }
    // Needs a character in the scene; the lookup's result is used without a test for null.
    float X() { return character()->sceneObject().transform().position().x; }
    float MarkX() { return runtime().FindObjectOfType<PerfectJumpMarker>()->sceneObject().transform().position().x; }
    float FailX() { return runtime().FindObjectOfType<FailPlane>()->sceneObject().transform().position().x; }
    // A tap: pressed in the next frame, released in the one after.
    void Tap() {
        // As the two events take a frame each, a single RunFrame after Tap handles the press
        // alone; the release waits for the frame after that.
        runtime().input().QueuePointer(true, {0.f, 0.f});
        runtime().input().QueuePointer(false, {0.f, 0.f});
    }
    void StartRun() {
        // The state is checked with no frame in between, so the signal has to take effect during
        // the dispatch itself. A failed ASSERT leaves this helper, not the test that called it.
        context().GetInstance<StartGame>()->Dispatch();
        ASSERT_EQ(character()->state(), CharState::WaitForJump);
    }
    // Allows 3000 frames, fifty seconds, for the run-up, the flight and the fall together.
    bool RunFinished() { return RunUntil([&] { return character()->state() == CharState::Finished; }, 3000); }
    // Index of the first line at or after `from` that starts with `prefix`; -1 if none.
    int LineFrom(const std::vector<std::string>& lines, const std::string& prefix, int from = 0) {
        // rfind with position 0 can match at the very start of a line and nowhere else, so a line
        // that merely contains the prefix is passed over.
        for (int i = from; i < static_cast<int>(lines.size()); ++i)
            if (lines[i].rfind(prefix, 0) == 0) return i;
        return -1;
    }
    // Runs until the frame whose position is nearest the mark: the next step would take the character
    // further away.
    bool RunToTheMark() {
        // The next step is taken to be as long as the last. With the mark at 10 and steps of 0.2,
        // x = 9.85 is 0.15 away and the next position 0.05, so the run goes on; at 10.05 the next
        // would be 0.25 away, so it stops.
        const float mark = MarkX();
        float previous = X();
        bool nearest = false;
        return RunUntil([&] {
            const float x = X();
            const float step = x - previous;
            previous = x;
            // A step of zero makes both distances equal and would stop the run wherever the
            // character stands, hence the test for movement. Once set, the flag stays set.
            nearest = nearest || (step > 0.f && std::fabs(x - mark) <= std::fabs(x + step - mark));
            return nearest;
        });
    }
    std::string CurrentState() {
        return character()->sceneObject().GetComponent<Engine::Animator>()->GetCurrentAnimatorStateInfo(0).name;
    }
};

TEST_F(CharacterRunTest, ATapAtTheMarkIsPerfectLandsOnTheSpringboardAndBreaksFloorsUntilOneHolds) {
    StartRun();
    const float mark = MarkX();
    ASSERT_TRUE(RunToTheMark());
    const float tappedAt = X();
    Tap();
    host->RunFrame();

    // One frame has handled the press, and both signals have arrived in it. Comparing whole
    // vectors also rules out a second jump or verdict.
    ASSERT_EQ(jumped, std::vector<std::string>{"Perfect"});
    ASSERT_EQ(verdicts, std::vector<PerfectionScoreLabel>{PerfectionScoreLabel::Perfect});
    EXPECT_EQ(character()->state(), CharState::Jumping1);
    // The score measures the miss: about 0 for a tap at the mark, and 1 when the jump has failed.
    EXPECT_NEAR(character()->JumpPerfectionScore(), 0.f, 0.03f) << "tapped " << tappedAt - mark << " from the mark";

    // The hop to the board ends as the launch begins.
    ASSERT_TRUE(RunUntil([&] { return CurrentState() == "Launch"; }));
    const auto* board = runtime().FindObjectOfType<PerfectJumpTarget>();
    const Engine::Vector3 boardAt = board->sceneObject().transform().position();
    const Engine::Vector3 landedAt = character()->sceneObject().transform().position();
    EXPECT_NEAR(landedAt.x, boardAt.x, 0.15f);
    EXPECT_NEAR(landedAt.y, boardAt.y, 0.15f);

    ASSERT_TRUE(RunFinished());
    // Two more seconds after the finish, so that a second CompleteGame sent late would still be
    // counted.
    host->RunFrames(120);
    EXPECT_EQ(completed, 1) << "one CompleteGame per run";
    ASSERT_FALSE(floorsBroken.empty()) << "a perfect jump breaks through the roof";
    // Levels count from 0, the roof, and must break in order without a gap or a repeat, as in 0,
    // 1, 2.
    for (std::size_t i = 0; i < floorsBroken.size(); ++i) EXPECT_EQ(floorsBroken[i], static_cast<int>(i));
    EXPECT_FALSE(character()->GetComponent<TheGuy>()->isMoving());

    // The lines tell the run in order: the score with the distance directly after it, the end of
    // the jump, one "Hps: " line for each floor broken, the end of the fall, and directly after
    // that the "Hps: " line of the floor that held.
    const auto lines = log.texts();
    const int score = LineFrom(lines, "Perfection score: ");
    const int distance = LineFrom(lines, "Distance: ");
    const int jumpEnd = LineFrom(lines, "JumpEnd");
    const int done = LineFrom(lines, "Fall complete");
    ASSERT_GE(score, 0);
    EXPECT_EQ(distance, score + 1);
    ASSERT_GT(jumpEnd, distance);
    ASSERT_GT(done, jumpEnd);
    int hpsBeforeStop = 0;
    // Continues one line after each hit until it reaches `done` or finds no more. With jumpEnd at
    // 10, hits at 11 and 14 and done at 15, the count is 2; the hit at 16 belongs to the floor
    // that held and ends the loop.
    for (int i = LineFrom(lines, "Hps: ", jumpEnd); i >= 0 && i < done; i = LineFrom(lines, "Hps: ", i + 1)) ++hpsBeforeStop;
    EXPECT_EQ(hpsBeforeStop, static_cast<int>(floorsBroken.size())) << "one line per floor broken";
    ASSERT_LT(done + 1, static_cast<int>(lines.size()));
    EXPECT_EQ(LineFrom(lines, "Hps: ", done), done + 1) << "the floor that holds logs after the stop";
    EXPECT_FALSE(log.ContainsPart("Exception"));
}

// The verdict word is read at the jump and then gets out of the way: it does not stay over the fall.
TEST_F(CharacterRunTest, TheVerdictWordShowsAtTheJumpAndIsGoneLongBeforeTheFallEnds) {
    // Searches the scene anew at each call, because a pointer kept from the jump could be stale by
    // the end of the fall. A null result means that the lookup finds no such label.
    const auto shownVerdict = [&]() -> Engine::Text* {
        for (Engine::Text* text : runtime().FindObjectsOfType<Engine::Text>())
            if (text->sceneObject().name() == "Verdict Label") return text;
        return nullptr;
    };
    StartRun();
    ASSERT_TRUE(RunToTheMark());
    Tap();
    // Two frames take in both halves of the tap: the press that jumps and the release.
    host->RunFrames(2);
    Engine::Text* word = shownVerdict();
    ASSERT_NE(word, nullptr);
    EXPECT_EQ(word->text(), "Perfect!");
    EXPECT_FLOAT_EQ(word->color().a, 1.f);

    host->RunFrames(120);  // two seconds
    EXPECT_EQ(shownVerdict(), nullptr);
    ASSERT_TRUE(RunFinished());
    // Asked once more at the finish, so that a word which came back during the fall would be
    // noticed.
    EXPECT_EQ(shownVerdict(), nullptr);
}

TEST_F(CharacterRunTest, ATapInTheFrameOfTheFailLineIsTakenThenOverwrittenAsFailed) {
    StartRun();
    const float fail = FailX();
    // After this frame the character stands past the line; the next frame's check sees both.
    ASSERT_TRUE(RunUntil([&] { return X() > fail; }));
    // Past the line and still waiting: the check in the frame just run saw the position before the
    // move. Without this the tap below would not meet the miss in the same frame.
    ASSERT_EQ(character()->state(), CharState::WaitForJump);
    Tap();
    host->RunFrame();

    // The jump is carried out in full, with its signals and both log lines, and the failure is
    // applied afterwards. That is why there is a verdict here although the run counts as failed.
    EXPECT_EQ(jumped.size(), 1u) << "the tap was taken";
    EXPECT_EQ(verdicts.size(), 1u);
    const auto lines = log.texts();
    const int score = LineFrom(lines, "Perfection score: ");
    ASSERT_GE(score, 0);
    EXPECT_EQ(LineFrom(lines, "Distance: "), score + 1);
    // The overwritten score is held in two places, the character and the balance, and both must
    // say 1.
    EXPECT_EQ(character()->JumpPerfectionScore(), 1.f);
    auto balance = context().GetInstance<IGameBalance>();
    EXPECT_TRUE(balance->FailedJump());
    EXPECT_EQ(balance->PerfectionScore(), 1.f);
    // The animator shows the new state one frame after the miss was decided.
    host->RunFrame();
    EXPECT_EQ(CurrentState(), "Fall") << "the miss overrules the jump";

    ASSERT_TRUE(RunFinished());
    EXPECT_TRUE(floorsBroken.empty()) << "a failed jump breaks no floor";
    // The miss cuts the jump short, so its end is never logged; the run still completes once.
    EXPECT_FALSE(log.ContainsPart("JumpEnd"));
    EXPECT_EQ(completed, 1);
}

TEST_F(CharacterRunTest, WithoutATapTheLimpBodyDropsOntoTheRoofAndSettles) {
    StartRun();
    ASSERT_TRUE(RunFinished());
    host->RunFrames(600);  // ten seconds to come to rest

    // No tap means no trace of a jump at all, unlike the tap in the frame of the line, which
    // leaves a score, a distance and a verdict behind.
    EXPECT_TRUE(jumped.empty());
    EXPECT_TRUE(verdicts.empty());
    EXPECT_FALSE(log.ContainsPart("Perfection score"));
    EXPECT_FALSE(log.ContainsPart("Distance"));
    EXPECT_TRUE(floorsBroken.empty()) << "a failed jump breaks no floor";
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(character()->GetComponent<Engine::Animator>()->enabled()) << "limp: animation is off";

    const auto parts = character()->sceneObject().GetComponentsInChildren<Engine::Rigidbody>();
    ASSERT_GE(parts.size(), 6u) << "trunk, head, two arms, two legs";
    for (const Engine::Rigidbody* part : parts) {
        // A kinematic part would ignore gravity and contacts, so each one has to be left to the
        // physics for the body to be limp.
        EXPECT_FALSE(part->isKinematic());
        const Engine::Vector3 at = part->sceneObject().transform().position();
        // The two bounds bracket a body lying on a surface near height 0: a part that fell through
        // ends up below them, one that is held up or still standing above.
        EXPECT_GT(at.y, -0.2f) << part->sceneObject().name() << " sank into the roof";
        EXPECT_LT(at.y, 1.5f) << part->sceneObject().name() << " is not lying on the roof";
        EXPECT_LT(glm::length(part->velocity()), 0.2f) << part->sceneObject().name() << " still moves";
    }
}

TEST_F(CharacterRunTest, OnTheFirstRunATapFarBeforeTheMarkIsNoJump) {
    struct Case {
        int runsStarted;
        float beforeMark;  // where the tap happens
        bool jumps;
    };
    // On the first run a tap 3.5 before the mark is ignored and one at 2.7 is taken, so the limit
    // lies between them. The third case repeats 3.5 on the second run, where it does jump, which
    // shows that the limit is the first run's alone.
    const Case cases[] = {{1, 3.5f, false}, {1, 2.7f, true}, {2, 3.5f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE("run " + std::to_string(c.runsStarted) + ", tap " + std::to_string(c.beforeMark) + " before the mark");
        // A fresh boot for each case.
        TearDown();
        // SetUp does not empty the records, so a jump or a score line from the case before would
        // be counted again. The first pass tears down the boot the framework made; the last boot
        // is left for the framework's own TearDown.
        jumped.clear();
        log.Clear();
        SetUp();
        // Set once the run has started, after whatever counts the run.
        auto stats = context().GetInstance<PlayerStats>();
        // This handler subscribes after those made during the boot. It overwrites the count with
        // the case's own number, so the fresh boot can pass for a second run.
        auto counting = context().GetInstance<StartGame>()->Subscribe([&] { stats->AttemptsCount = c.runsStarted; });
        StartRun();
        const float mark = MarkX();
        // Holds from the first frame at that distance or nearer. With the mark at 20 and 3.5
        // before it, that is the first x of at least 16.5, so the tap comes up to a step later
        // than the number says.
        ASSERT_TRUE(RunUntil([&] { return mark - X() <= c.beforeMark; }));
        Tap();
        host->RunFrame();
        EXPECT_EQ(jumped.size(), c.jumps ? 1u : 0u);
        EXPECT_EQ(character()->state(), c.jumps ? CharState::Jumping1 : CharState::WaitForJump);
        EXPECT_EQ(log.ContainsPart("Perfection score"), c.jumps);
        // Released inside the loop, since the handler refers to this pass's locals and the next
        // pass shuts the game down.
        counting.Reset();
    }
}

TEST_F(CharacterRunTest, HoldingTheScreenFiresTheJetpackOnceWithAFullTankAndBreaksDeeper) {
    struct Outcome {
        std::size_t floors = 0;
        std::vector<float> fuelAtSwitchOn;
    };
    // Boots afresh for each outcome, so that both runs start alike and differ in the hold alone.
    // The checks inside are EXPECTs because ASSERT needs a function that returns nothing.
    const auto perfectRun = [&](bool hold) {
        Outcome outcome;
        TearDown();
        floorsBroken.clear();
        SetUp();
        // Declared after `outcome`, which its handler writes to, and therefore ended before it
        // when the lambda returns.
        auto switchedOn = context().GetInstance<StartingUsingBooster>()->Subscribe([&](Engine::Vector3, float fuel) {
            outcome.fuelAtSwitchOn.push_back(fuel);
        });
        StartRun();
        EXPECT_TRUE(RunToTheMark());
        // The tap that jumps; held on through the whole flight when asked to.
        runtime().input().QueuePointer(true, {0.f, 0.f});
        // When holding, no release is ever queued: the press that jumps is the same one that later
        // fires the jetpack.
        if (!hold) runtime().input().QueuePointer(false, {0.f, 0.f});
        EXPECT_TRUE(RunFinished());
        outcome.floors = floorsBroken.size();
        return outcome;
    };
    const Outcome plain = perfectRun(false);
    const Outcome boosted = perfectRun(true);

    EXPECT_TRUE(plain.fuelAtSwitchOn.empty());
    ASSERT_EQ(boosted.fuelAtSwitchOn.size(), 1u) << "one switch-on for one hold";
    EXPECT_GT(boosted.fuelAtSwitchOn.front(), 0.95f) << "a perfect jump fills the tank";
    EXPECT_LE(boosted.fuelAtSwitchOn.front(), 1.f);
    // Both runs tap at the mark by the same rule, so the extra floors come from the boost.
    EXPECT_GT(boosted.floors, plain.floors) << "the boost carries the character deeper";
}

TEST_F(CharacterRunTest, AFloorAsHardAsTheHitPointsLeftStopsTheCharacter) {
    // Once the roof has given way, the next floor is made exactly as hard as what is left.
    auto config = context().GetInstance<ProtoConfig>();
    auto* guy = character()->GetComponent<TheGuy>();
    // Stays negative if the roof never breaks, which the check for more than zero then reports.
    float left = -1.f;
    // Runs while the roof's own signal is being sent, before the character reaches level 1. The
    // new entry goes in front of the existing ones; if 40 points are left, floor 1 gets a hardness
    // of 40.
    subscriptions.push_back(context().GetInstance<FloorDestroyed>()->Subscribe([&](std::int32_t level, std::int32_t) {
        if (level != 0) return;
        left = guy->hitPoints().Total;
        config->FloorHardness.FloorHardness.insert(config->FloorHardness.FloorHardness.begin(), {1, left});
    }));
    StartRun();
    const float mark = MarkX();
    // Close to the mark is enough here: the jump needs to break the roof, not to be perfect.
    ASSERT_TRUE(RunUntil([&] { return X() >= mark - 0.1f; }));
    Tap();
    ASSERT_TRUE(RunFinished());

    ASSERT_EQ(floorsBroken, std::vector<int>{0});
    ASSERT_GT(left, 0.f);
    // Exact comparison is right for this float, because nothing may be subtracted. With 40 points
    // against a hardness of 40 the character stops and still has 40, so a tie goes to the floor.
    EXPECT_EQ(guy->hitPoints().Total, left) << "the floor that holds takes nothing";
    EXPECT_EQ(completed, 1);
    const auto lines = log.texts();
    EXPECT_EQ(LineFrom(lines, "Hps: ", LineFrom(lines, "Fall complete")), LineFrom(lines, "Fall complete") + 1);
}


// However the run ends, the limp body left on the results screen comes to rest and falls asleep, so
// that a player who stays on that screen pays nothing for it each frame; once asleep it stays where
// it lay.
TEST_F(CharacterRunTest, TheLimpBodyFallsAsleepWhereItLiesOnceTheRunIsOver) {
    for (const bool tap : {false, true}) {
        SCOPED_TRACE(tap ? "stopped by a floor" : "dropped onto the roof");
        if (tap) {
            // The second pass restarts the scene within the same boot, because a character that
            // has finished its run cannot serve for the other ending.
            Engine::Ref<Engine::Scene> old(runtime().scenes().GetActiveScene());
            context().GetInstance<Game::Flow::RestartGame>()->Dispatch();
            ASSERT_TRUE(RunUntil([&] { return !old && character() != nullptr; }));
            host->RunFrames(5);
        }
        StartRun();
        if (tap) {
            ASSERT_TRUE(RunToTheMark());
            Tap();
        }
        ASSERT_TRUE(RunFinished());
        // Collected anew in each pass: the restart destroys the bodies the earlier pointers
        // referred to.
        const auto parts = character()->sceneObject().GetComponentsInChildren<Engine::Rigidbody>();
        ASSERT_GE(parts.size(), 6u);
        const auto asleep = [&] {
            for (const Engine::Rigidbody* part : parts)
                if (!part->IsSleeping()) return false;
            return true;
        };
        // Lists the parts still awake with their speeds. It is called in the failure message,
        // which is built only when the wait below has failed, so it describes the body as it was
        // at the end of the wait.
        const auto restless = [&] {
            std::string moving;
            for (const Engine::Rigidbody* part : parts)
                if (!part->IsSleeping())
                    moving += " " + part->sceneObject().name() + " at " + std::to_string(glm::length(part->velocity())) +
                              " u/s, " + std::to_string(glm::length(part->angularVelocity())) + " rad/s;";
            return moving;
        };
        ASSERT_TRUE(RunUntil(asleep, 600)) << "still moving ten seconds after the run ended:" << restless();

        std::vector<Engine::Vector3> at;
        for (const Engine::Rigidbody* part : parts) at.push_back(part->sceneObject().transform().position());
        host->RunFrames(120);
        EXPECT_TRUE(asleep());
        // Compared exactly, with no tolerance: a sleeping body is not simulated, so even the
        // smallest drift over the two seconds means that something moved it.
        for (std::size_t i = 0; i < parts.size(); ++i)
            EXPECT_EQ(parts[i]->sceneObject().transform().position(), at[i]) << parts[i]->sceneObject().name();
    }
}

}  // namespace
