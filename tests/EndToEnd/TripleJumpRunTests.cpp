// The triple-jump variant in the running game: the debug switch that reaches it, and runs played
// with taps from the street over the three springboards into the building.
#include <Brisendo.DebugPanel/DebugButton.h>
#include <Brisendo.DebugPanel/DebugComponentHeader.h>
#include <Brisendo.DebugPanel/DebugPanel.h>
#include <Brisendo.DebugPanel/DebugTools.h>
#include <Engine/Animation/Animator.h>
#include <Engine/Scene.h>
#include <Engine/Ui/Button.h>
#include <Engine/Ui/RectTransform.h>
#include <Game.Flow/GameSceneConfig.h>
#include <Game.Flow/Signals.h>
#include <Game.Proto.One/CharacterController.h>
#include <Game.Proto.One/SwitchDebug.h>
#include <Game.Proto.One/TheGuy.h>
#include <Game.Proto.Shared/GameSignals.h>
#include <Game.Proto.Shared/IGameBalance.h>
#include <Game.Proto.Shared/ITutorial.h>
#include <Game.Proto.Shared/JetpackBooster.h>
#include <Game.Proto.Shared/LevelFader.h>
#include <Game.Proto.Shared/PlayerStats.h>
#include <Game.Proto.Shared/ResultsWindow.h>
#include <Game.Proto/CharacterController.h>
#include <Game.Proto/JetpackBoosterIndicator.h>
#include <Game.Proto/JumpMarks.h>
#include <Game.Proto/PerfectJumpTarget.h>
#include <Engine/Time.h>
#include <TestSupport/BootedGame.h>
#include <TestSupport/LogCapture.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace Game::Proto::Shared;
using Game::Proto::CharacterController;
using CharState = CharacterController::CharState;

// The whole game booted headless with its debug tools and its tutorial done on this device (so that
// nothing slows the runs); the run's signals are counted.
struct TripleJumpTest : ::testing::Test, TestSupport::BootedGame {
    Brisendo::DebugPanel::ScopedDebugTools debugTools{true};
    TestSupport::LogCapture log;
    std::vector<std::string> jumped;
    std::vector<int> floorsBroken;
    int completed = 0;
    std::vector<std::string> headers;  // of the debug panel opened last
    std::vector<Inject::Subscription> subscriptions;

    void SetUp() override {
        Boot();
        ASSERT_TRUE(RunUntilStarted());
        for (const char* step : {"1_jump", "2_boost"})
            runtime().prefs().SetString(std::string("local:tutorial_") + step, "False");
        auto& c = context();
        subscriptions.push_back(c.GetInstance<CharacterJumped>()->Subscribe([&](std::string v) { jumped.push_back(v); }));
        subscriptions.push_back(
            c.GetInstance<FloorDestroyed>()->Subscribe([&](std::int32_t level, std::int32_t) { floorsBroken.push_back(level); }));
        subscriptions.push_back(c.GetInstance<CompleteGame>()->Subscribe([&] { ++completed; }));
    }
    void TearDown() override {
        subscriptions.clear();
        Shutdown();
    }
    bool RunUntil(const std::function<bool()>& condition, int limit = 1200) { return BootedGame::RunUntil(condition, limit); }

    Game::Flow::JumpConfig& Jump() { return *context().GetInstance<Game::Flow::GameSceneConfig>()->JumpConfig; }
    JetpackBooster& Booster() { return *context().GetInstance<JetpackBooster>(); }
    CharacterController* character() { return runtime().FindObjectOfType<CharacterController>(); }
    std::string ActiveScene() { return runtime().scenes().GetActiveScene()->name(); }

    // A tap where the player sees the button: pressed in one frame, released in the next.
    void Tap(Engine::Button& button) {
        const Engine::Rect rect = button.rectTransform().GetScreenRect();
        const Engine::Vector2 centre{rect.x + rect.width / 2.f, rect.y + rect.height / 2.f};
        runtime().input().QueuePointer(true, centre);
        host->RunFrame();
        runtime().input().QueuePointer(false, centre);
        host->RunFrame();
    }
    // The variant switch where a developer finds it: in the debug panel of the gameplay scene.
    Engine::Button& OpenSwitch() {
        // Nothing takes taps while the level fader covers the screen.
        EXPECT_TRUE(RunUntil([&] {
            auto* fader = runtime().FindObjectOfType<LevelFader>();
            return fader != nullptr && fader->Opacity() == 0.f;
        }));
        auto* opener = runtime().FindObjectOfType<Brisendo::DebugPanel::DebugButton>();
        EXPECT_NE(opener, nullptr);
        opener->GetComponent<Engine::Button>()->onClick.Invoke();
        auto* panel = runtime().FindObjectOfType<Brisendo::DebugPanel::DebugPanel>();
        EXPECT_NE(panel, nullptr);
        headers.clear();
        for (auto* header : panel->sceneObject().GetComponentsInChildren<Brisendo::DebugPanel::DebugComponentHeader>())
            headers.push_back(header->HeaderText());
        auto* view = panel->sceneObject().GetComponentInChildren<Game::Proto::One::SwitchDebug>();
        EXPECT_NE(view, nullptr);
        return *view->GetComponent<Engine::Button>();
    }
    // The next gameplay scene, as collecting the results would load it.
    void Restart() {
        Engine::Ref<Engine::Scene> old(runtime().scenes().GetActiveScene());
        context().GetInstance<Game::Flow::RestartGame>()->Dispatch();
        ASSERT_TRUE(RunUntil([&] { return !old && runtime().scenes().GetActiveScene() != nullptr; }));
        host->RunFrames(5);
    }
    // From "Game_One" to "Game" through the switch.
    void SwitchToTripleJump() {
        Tap(OpenSwitch());
        ASSERT_TRUE(Jump().UseTripleJump);
        Restart();
        ASSERT_EQ(ActiveScene(), "Game");
        ASSERT_NE(character(), nullptr);
        completed = 0;
        jumped.clear();
        log.Clear();
    }

    void Press() {
        runtime().input().QueuePointer(true, {0.f, 0.f});
        runtime().input().QueuePointer(false, {0.f, 0.f});
        host->RunFrame();
    }
    float X() { return character()->sceneObject().transform().position().x; }
    float MarkX(int jump) { return character()->jumpMarks()[static_cast<std::size_t>(jump)]->sceneObject().transform().position().x; }
    std::string State() {
        return character()->sceneObject().GetComponent<Engine::Animator>()->GetCurrentAnimatorStateInfo(0).name;
    }
    void StartRun() {
        context().GetInstance<StartGame>()->Dispatch();
        ASSERT_EQ(character()->state(), CharState::WaitForFirstJump);
    }
    // Runs until the frame whose position is nearest the mark of `jump` (0-based): the next frame
    // would take the character further from it, or it has arrived and stands still.
    bool RunToTheMark(int jump) {
        float previous = X();
        return RunUntil([&] {
            const float x = X();
            const float step = x - previous;
            previous = x;
            const float mark = MarkX(jump);
            return std::fabs(x - mark) < 1e-3f || (step > 0.f && std::fabs(x - mark) <= std::fabs(x + step - mark));
        });
    }
    bool RunFinished() { return RunUntil([&] { return character()->state() == CharState::Finished; }, 3000); }
    int LineFrom(const std::string& prefix, int from = 0) {
        const auto lines = log.texts();
        for (int i = from; i < static_cast<int>(lines.size()); ++i)
            if (lines[i].rfind(prefix, 0) == 0) return i;
        return -1;
    }
};

TEST_F(TripleJumpTest, TheSwitchFlipsTheVariantEndsTheRunAndTheNextLoadOpensTheOtherScene) {
    ASSERT_EQ(ActiveScene(), "Game_One");
    ASSERT_FALSE(Jump().UseTripleJump);
    Tap(OpenSwitch());
    EXPECT_NE(std::find(headers.begin(), headers.end(), "Game Variant"), headers.end());
    EXPECT_TRUE(Jump().UseTripleJump);
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(RunUntil([&] { return runtime().FindObjectOfType<ResultsWindow>() != nullptr; }));

    Restart();
    EXPECT_EQ(ActiveScene(), "Game");
    EXPECT_TRUE(log.Contains("Use triple jump? : True"));
    EXPECT_TRUE(log.Contains("Active scene: Game"));
    EXPECT_NE(character(), nullptr);
    EXPECT_EQ(runtime().FindObjectOfType<Game::Proto::One::CharacterController>(), nullptr);

    // And back again.
    Tap(OpenSwitch());
    EXPECT_FALSE(Jump().UseTripleJump);
    EXPECT_EQ(completed, 2);
    Restart();
    EXPECT_EQ(ActiveScene(), "Game_One");
    EXPECT_NE(runtime().FindObjectOfType<Game::Proto::One::CharacterController>(), nullptr);
}

TEST_F(TripleJumpTest, ThreeTapsAtTheMarksFillTheTankByThirdsAndCarryTheCharacterIntoTheBuilding) {
    SwitchToTripleJump();
    StartRun();
    std::vector<float> tanks;
    for (int jump = 0; jump < 3; ++jump) {
        ASSERT_TRUE(RunToTheMark(jump)) << "jump " << jump << " in " << State();
        Press();
        tanks.push_back(Booster().MaxAmountOnThisRound());
    }
    EXPECT_EQ(character()->state(), CharState::Jumping1);
    EXPECT_EQ(jumped, (std::vector<std::string>{"Perfect", "Perfect", "Perfect"}));
    ASSERT_EQ(tanks.size(), 3u);
    EXPECT_NEAR(tanks[0], 1.f / 3.f, 1e-5f);
    EXPECT_NEAR(tanks[1], 2.f / 3.f, 1e-5f);
    EXPECT_NEAR(tanks[2], 1.f, 1e-5f);

    ASSERT_TRUE(RunUntil([&] { return character()->state() == CharState::JumpedOver; })) << State();
    EXPECT_TRUE(runtime().FindObjectOfType<Game::Proto::JetpackBoosterIndicator>()->shownFull());
    ASSERT_TRUE(RunFinished());
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(floorsBroken.empty()) << "three perfect jumps break through the roof";
    EXPECT_LT(LineFrom("JumpEnd"), LineFrom("Fall complete"));
    EXPECT_LT(LineFrom("Perfection score: "), LineFrom("JumpEnd"));

    // The next scene's gauge starts empty, not full with this run's tank.
    Restart();
    auto* gauge = runtime().FindObjectOfType<Game::Proto::JetpackBoosterIndicator>();
    ASSERT_NE(gauge, nullptr);
    EXPECT_FALSE(gauge->shownFull());
    EXPECT_FALSE(gauge->fullIndicator->activeSelf());
}

// A tap half way through a hop is rated at once, and the next hop starts when this one has landed:
// 0.3 of the hop's second later. A tap after the landing starts it at once.
TEST_F(TripleJumpTest, AnInterruptedHopGoesOnAtItsLanding) {
    SwitchToTripleJump();
    StartRun();
    ASSERT_TRUE(RunToTheMark(0));
    Press();
    ASSERT_EQ(State(), "Jump1");
    auto* animator = character()->sceneObject().GetComponent<Engine::Animator>();
    ASSERT_TRUE(RunUntil([&] { return animator->GetCurrentAnimatorStateInfo(0).normalizedTime >= 0.5f; }));
    const float tappedAt = animator->GetCurrentAnimatorStateInfo(0).normalizedTime;
    const float length = animator->GetCurrentAnimatorStateInfo(0).length;
    const double before = runtime().time().unscaledTimeAsDouble;
    Press();
    EXPECT_EQ(character()->state(), CharState::WaitForThirdJump) << "the tap is rated when it comes";
    EXPECT_EQ(State(), "Jump1");
    ASSERT_TRUE(RunUntil([&] { return State() == "Jump2"; }));
    const double waited = runtime().time().unscaledTimeAsDouble - before;
    EXPECT_NEAR(waited, (0.8f - tappedAt) * length, 2.5 / 60.0);
    EXPECT_LT(LineFrom("Before"), LineFrom("After"));

    ASSERT_TRUE(RunUntil([&] { return animator->GetCurrentAnimatorStateInfo(0).normalizedTime >= 0.85f; }));
    Press();
    host->RunFrame();
    EXPECT_EQ(State(), "Jump3");
}

TEST_F(TripleJumpTest, EveryMissedJumpEndsTheRunOnceAndBreaksNoFloor) {
    struct Case {
        const char* name;
        int goodTaps;
        bool earlyTap;
        const char* fall;  // the animation state the miss plays
        std::vector<std::string> verdicts;
    };
    const Case cases[] = {
        {"no tap at all", 0, false, "Fail", {"Fail"}},
        {"no second tap", 1, false, "Fail", {"Perfect", "Fail"}},
        {"no third tap", 2, false, "Fall", {"Perfect", "Perfect", "Fail"}},
        {"a tap far too early", 0, true, "FallEarly", {"Fail"}},
    };
    SwitchToTripleJump();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        jumped.clear();
        floorsBroken.clear();
        completed = 0;
        StartRun();
        // Not the very first run, which forgives an early tap.
        context().GetInstance<PlayerStats>()->AttemptsCount = 3;
        for (int jump = 0; jump < c.goodTaps; ++jump) {
            ASSERT_TRUE(RunToTheMark(jump));
            Press();
        }
        if (c.earlyTap) Press();
        ASSERT_TRUE(RunUntil([&] { return State() == c.fall; }));
        ASSERT_TRUE(RunFinished()) << State();
        host->RunFrames(120);
        EXPECT_EQ(jumped, c.verdicts);
        EXPECT_EQ(completed, 1);
        EXPECT_TRUE(floorsBroken.empty());
        EXPECT_FALSE(character()->GetComponent<Game::Proto::One::TheGuy>()->isMoving());
    }
}

// On a device that has not seen it, the first tutorial step waits on the street before the first
// mark: time slows to a stop as the character nears the mark, and the tap it asks for is the jump.
TEST_F(TripleJumpTest, TheFirstTutorialStepHoldsTheRunAtTheFirstMarkUntilTheTap) {
    runtime().prefs().SetString("local:tutorial_1_jump", "True");
    SwitchToTripleJump();
    StartRun();
    auto tutorial = context().GetInstance<ITutorial>();
    ASSERT_TRUE(RunUntil([&] { return tutorial->IsAnyTutorialPlaying(); }));
    ASSERT_TRUE(RunUntil([&] { return runtime().time().timeScale.value() < 0.02f; }));
    EXPECT_NEAR(X(), MarkX(0), 0.25f);
    EXPECT_EQ(character()->state(), CharState::WaitForFirstJump);
    Press();
    EXPECT_EQ(character()->state(), CharState::WaitForSecondJump);
    EXPECT_FALSE(tutorial->IsAnyTutorialPlaying());
    EXPECT_EQ(runtime().time().timeScale.value(), 1.f);
    EXPECT_EQ(jumped, std::vector<std::string>{"Perfect"});
    EXPECT_EQ(runtime().prefs().GetString("local:tutorial_1_jump"), "False");
}

}  // namespace
