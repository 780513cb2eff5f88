/*
 * Drives the character controller through triple-jump runs on a small scene and checks its states,
 * verdicts, marks, fuel and gauge. StreetScene binds the signals and services, publishes them, and
 * only then loads the scene whose components use them. A test calls Start, places the character
 * with MoveTo or TapAt, and lets frames run so that the controller reacts. After a rated jump the
 * controller takes no further tap until EnableJump is called, which the tests do by hand. Verdicts
 * arrive through the CharacterJumped signal and collect in jumped, while the fuel is read from the
 * same booster the controller fills.
 */
#include <Brisendo.Sounds/ISounds.h>
#include <Engine/Audio/AudioClip.h>
#include <Engine/Physics/BoxCollider.h>
#include <Engine/Runtime.h>
#include <Engine/Scene.h>
#include <Engine/SceneObject.h>
#include <Engine/Ui/Image.h>
#include <Game.Flow/GameSceneConfig.h>
#include <Game.Proto.One/TheGuy.h>
#include <Game.Proto.Shared/BalanceMath.h>
#include <Game.Proto.Shared/ConstProvider.h>
#include <Game.Proto.Shared/GameSignals.h>
#include <Game.Proto.Shared/ITutorial.h>
#include <Game.Proto.Shared/JetpackBooster.h>
#include <Game.Proto.Shared/PlayerStats.h>
#include <Game.Proto.Shared/ProtoConfig.h>
#include <Game.Proto.Shared/TutorialTriggerView.h>
#include <Game.Proto/CharacterController.h>
#include <Game.Proto/FailObjects.h>
#include <Game.Proto/JetpackBoosterIndicator.h>
#include <Game.Proto/JumpMarks.h>
#include <Game.Proto/PerfectJumpTarget.h>
#include <Inject/Context.h>
#include <Inject/InjectionBinder.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Game::Proto;
using CharState = CharacterController::CharState;

// The tutorial as the controller reads it: a step to come at a place, maybe playing.
class StepAhead final : public Game::Proto::Shared::ITutorial {
public:
    bool available = false;
    bool playing = false;
    Engine::Ref<Game::Proto::Shared::TutorialTriggerView> next;

    bool IsAnyTutorialAvailable() const override { return available; }
    bool IsAnyTutorialPlaying() const override { return playing; }
    Engine::Ref<Game::Proto::Shared::TutorialTriggerView> NextTutorial() const override { return next; }
};

// The sound service, as far as the gauge uses it.
class Speaker final : public Brisendo::Sounds::ISounds {
public:
    std::vector<Engine::AudioClipPtr> played;

    bool SoundsEnabled() const override { return true; }
    void SetSoundsEnabled(bool) override {}
    bool MusicEnabled() const override { return true; }
    void SetMusicEnabled(bool) override {}
    void PlayTheme(Engine::AudioClipPtr) override {}
    // Keeps the clip alone, as the tests ask which sounds played and how often, not how.
    void PlaySound(Engine::AudioClipPtr clip, float, float) override { played.push_back(std::move(clip)); }
    void Mute() override {}
    void Unmute() override {}
    void ApplyDefaultSettings(bool, bool) override {}
};

// A street along x with the character at 0: marks at 10, 20 and 30 (the second a circle mark with a
// moving ring and a perfect ring of its own), two springboards at 15 and 25, a fail line at 13 and a fail
// timer of half a second for the second jump. The balance is the game's, in the triple-jump variant.
struct StreetScene {
    // Declared first and so destroyed last, after the binder and the services below.
    Engine::Runtime runtime;
    Inject::InjectionBinder binder;
    std::shared_ptr<Game::Proto::Shared::ProtoConfig> protoConfig = std::make_shared<Game::Proto::Shared::ProtoConfig>();
    std::shared_ptr<Game::Flow::GameSceneConfig> sceneConfig = std::make_shared<Game::Flow::GameSceneConfig>();
    std::shared_ptr<Game::Proto::Shared::PlayerStats> stats = std::make_shared<Game::Proto::Shared::PlayerStats>();
    std::shared_ptr<Game::Proto::Shared::BalanceMath> balance;
    std::shared_ptr<Game::Proto::Shared::JetpackBooster> booster;
    std::shared_ptr<StepAhead> tutorial = std::make_shared<StepAhead>();
    std::shared_ptr<Speaker> speaker = std::make_shared<Speaker>();
    std::vector<std::string> jumped;
    Inject::Subscription onJumped;

    // Raw pointers into the scene, which owns the objects. Build fills them, so they are null
    // until the scene has loaded.
    Engine::SceneObject* character = nullptr;
    CharacterController* controller = nullptr;
    std::vector<PerfectJumpTarget*> boards;
    PerfectJumpCircleMarker* circle = nullptr;
    Engine::SceneObject* ring = nullptr;
    PerfectMark* perfect = nullptr;
    Game::Proto::Shared::TutorialTriggerView* step = nullptr;
    JetpackBoosterIndicator* gauge = nullptr;
    Engine::Image* fill = nullptr;
    Engine::AudioClipPtr fullSound = Engine::AudioClip::Create("Full", std::vector<float>(100, 0.f), 1, 1000);

    StreetScene() {
        sceneConfig->JumpConfig = std::make_shared<Game::Flow::JumpConfig>();
        sceneConfig->JumpConfig->UseTripleJump = true;
        auto constants = std::make_shared<Game::Proto::Shared::ConstProvider>(protoConfig);
        // Tests take their expected scores from this same balance, so they follow its tuning
        // instead of repeating it.
        balance = std::make_shared<Game::Proto::Shared::BalanceMath>(nullptr, constants, stats, sceneConfig, protoConfig);
        booster = std::make_shared<Game::Proto::Shared::JetpackBooster>(balance, constants, sceneConfig);
        binder.Bind<Game::Proto::Shared::StartGame>().ToSingleton();
        binder.Bind<Game::Proto::Shared::CompleteGame>().ToSingleton();
        binder.Bind<Game::Proto::Shared::GotPerfectionScore>().ToSingleton();
        binder.Bind<Game::Proto::Shared::CharacterJumped>().ToSingleton();
        binder.Bind<Game::Proto::Shared::StartingUsingBooster>().ToSingleton();
        binder.Bind<Game::Proto::Shared::TutorialStepCompleted>().ToSingleton();
        binder.Bind<Game::Proto::Shared::IGameBalance>().ToValue(std::shared_ptr<Game::Proto::Shared::IGameBalance>(balance));
        binder.Bind<Game::Proto::Shared::JetpackBooster>().ToValue(booster);
        binder.Bind<Game::Proto::Shared::PlayerStats>().ToValue(stats);
        binder.Bind<Brisendo::Sounds::ISounds>().ToValue(std::shared_ptr<Brisendo::Sounds::ISounds>(speaker));
        binder.Bind<Game::Proto::Shared::ITutorial>().ToValue(std::shared_ptr<Game::Proto::Shared::ITutorial>(tutorial));
        // Has to come before the scene loads: Build hands the components no services, so they
        // depend on the published binder.
        Inject::Context::Publish(binder);
        onJumped = binder.GetInstance<Game::Proto::Shared::CharacterJumped>()->Subscribe(
            [this](std::string verdict) { jumped.push_back(verdict); });

        runtime.scenes().Register("Street", [this](Engine::Scene& scene) { Build(scene); });
        auto loading = runtime.scenes().LoadSceneAsync("Street");
        // Loading finishes over several frames; the limit of ten keeps a load that never ends from
        // hanging the test. One more frame then runs before the test begins.
        for (int i = 0; i < 10 && !loading->isDone(); ++i) Frame();
        Frame();
    }
    ~StreetScene() {
        // The handler captures this, so it is dropped before anything else is torn down.
        onJumped.Reset();
        Inject::Context::Clear();
    }

    Engine::SceneObject& At(Engine::Scene& scene, const std::string& name, Engine::Vector3 where) {
        Engine::SceneObject& object = scene.CreateObject(name);
        object.transform().SetPosition(where);
        return object;
    }
    // Puts the short spot 3 units before the board, the far one 3 units beyond and 1 higher, and
    // the fail spot 1 below. For the board at 15 these are x 12, 18 and 15.
    PerfectJumpTarget& Board(Engine::Scene& scene, float x) {
        Engine::SceneObject& board = At(scene, "Board", {x, 0.f, 0.f});
        auto& target = board.AddComponent<PerfectJumpTarget>();
        target.badTargetCloser = &At(scene, "Closer", {x - 3.f, 0.f, 0.f});
        target.badTargetFar = &At(scene, "Far", {x + 3.f, 1.f, 0.f});
        target.failTarget = &At(scene, "Fail", {x, -1.f, 0.f});
        return target;
    }
    void Build(Engine::Scene& scene) {
        character = &At(scene, "Character", {0.f, 0.f, 0.f});
        // Switched off; the tests place the character themselves through MoveTo.
        character->AddComponent<Game::Proto::One::TheGuy>().SetEnabled(false);
        controller = &character->AddComponent<CharacterController>();
        // Made out of order: the controller puts them in the order the character meets them.
        At(scene, "Mark 3", {30.f, 1.f, 0.f}).AddComponent<PerfectJumpMarker>();
        At(scene, "Mark 1", {10.f, 1.f, 0.f}).AddComponent<PerfectJumpMarker>();
        Engine::SceneObject& second = At(scene, "Mark 2", {20.f, 1.f, 0.f});
        circle = &second.AddComponent<PerfectJumpCircleMarker>();
        ring = &second.CreateChild("Ring");
        // A scale other than one shows that the marker works from the scene's scale: the perfect
        // ring has to come out at 2 * 0.5 = 1.
        ring->transform().SetLocalScale(Engine::Vector3{2.f});
        circle->indicator = ring;
        // Its own perfect ring, half a unit above the moving one; the other marks share the scene's.
        Engine::SceneObject& own = second.CreateChild("Perfect Ring");
        // The mark stands at height 1, so this ring's world height is 1.5.
        own.transform().SetLocalPosition({0.f, 0.5f, 0.f});
        perfect = &own.AddComponent<PerfectMark>();
        At(scene, "Shared Perfect Ring", {0.f, 1.f, 0.f}).AddComponent<PerfectMark>();
        // Braced lists are evaluated left to right, so boards[0] is the one at 25 and boards[1]
        // the one at 15. The character meets boards[1] first.
        boards = {&Board(scene, 25.f), &Board(scene, 15.f)};
        // Made before the line although it stands one unit beyond it, so the controller has to
        // sort the fail objects too. The line then serves the first jump and the timer the second.
        At(scene, "Timer", {14.f, 0.f, 0.f}).AddComponent<FailTimer>().time = 0.5f;
        At(scene, "Line", {13.f, 0.f, 0.f}).AddComponent<FailPlane>();
        Engine::SceneObject& volume = At(scene, "Step", {8.f, 0.f, 0.f});
        volume.AddComponent<Engine::BoxCollider>().SetIsTrigger(true);
        step = &volume.AddComponent<Game::Proto::Shared::TutorialTriggerView>();
        step->id = "1_jump";

        Engine::SceneObject& hud = At(scene, "Gauge", {0.f, 0.f, 0.f});
        gauge = &hud.AddComponent<JetpackBoosterIndicator>();
        fill = &hud.CreateChild("Fill").AddComponent<Engine::Image>();
        gauge->fillImage = fill;
        gauge->emptyIndicator = &hud.CreateChild("Empty");
        gauge->fullIndicator = &hud.CreateChild("Full");
        gauge->fullSound = fullSound;
        // Starts the gauge empty, so any fill a test sees was put there by the indicator.
        fill->SetFillAmount(0.f);
    }

    void Frame() { runtime.RunFrame(runtime.time().fixedDeltaTime); }
    // Rounds up to whole frames, so at least the given time passes.
    void Frames(float seconds) {
        for (float t = 0.f; t < seconds; t += runtime.time().fixedDeltaTime) Frame();
    }
    // Also puts the character back to height 0. No frame runs here, so the controller sees the new
    // place in the next one.
    void MoveTo(float x) { character->transform().SetPosition({x, 0.f, 0.f}); }
    // Pressed in one frame, released in the next.
    void TapAt(float x) {
        // Takes two frames at the same place and leaves the pointer up, so the next tap is a fresh
        // press. Tests that count frames have to count both.
        MoveTo(x);
        runtime.input().QueuePointer(true, {0.f, 0.f});
        Frame();
        runtime.input().QueuePointer(false, {0.f, 0.f});
        Frame();
    }
    // One attempt stands for the first run, where a tap far too early is ignored; the default of
    // two is a later run. A failed ASSERT leaves only this method, and the calling test goes on.
    void Start(int attempts = 2) {
        stats->AttemptsCount = attempts;
        binder.GetInstance<Game::Proto::Shared::StartGame>()->Dispatch();
        ASSERT_EQ(controller->state(), CharState::WaitForFirstJump);
    }
    // The index follows the controller's order along the street, not the order of creation, and is
    // not checked against the size.
    float MarkX(int i) { return controller->jumpMarks()[static_cast<std::size_t>(i)]->sceneObject().transform().position().x; }
    bool MarkOn(int i) { return controller->jumpMarks()[static_cast<std::size_t>(i)]->enabled(); }
};

// Gives the TEST_F bodies direct use of the street's members. Tests that go through several cases
// build a StreetScene per case instead.
struct Street : ::testing::Test, StreetScene {};

TEST_F(Street, TheRunsPartsAreMetInOrderAndEachMarkWaitsForItsJump) {
    ASSERT_EQ(controller->jumpMarks().size(), 3u);
    EXPECT_EQ(MarkX(0), 10.f);
    EXPECT_EQ(MarkX(1), 20.f);
    EXPECT_EQ(MarkX(2), 30.f);
    ASSERT_EQ(controller->jumpTargets().size(), 2u);
    EXPECT_EQ(controller->jumpTargets()[0].Get(), boards[1]);
    // The timer counts as a fail plane, which makes two with the line.
    ASSERT_EQ(controller->failPlanes().size(), 2u);
    EXPECT_EQ(controller->failPlanes()[0]->sceneObject().name(), "Line");
    EXPECT_FALSE(MarkOn(0) || MarkOn(1) || MarkOn(2));
    EXPECT_EQ(controller->state(), CharState::Idle);

    Start();
    EXPECT_TRUE(controller->canJump());
    EXPECT_TRUE(MarkOn(0));
    EXPECT_FALSE(MarkOn(1) || MarkOn(2));
}

TEST_F(Street, ThreeRatedJumpsFillTheTankByThirdsAndTheLastBoardServesTheThirdJump) {
    Start();
    // A tap exactly at the mark scores 0, the perfect value, and earns a whole third of the tank.
    TapAt(10.f);
    EXPECT_EQ(controller->state(), CharState::WaitForSecondJump);
    EXPECT_FALSE(controller->canJump());
    EXPECT_FALSE(MarkOn(0));
    EXPECT_FLOAT_EQ(booster->MaxAmountOnThisRound(), 1.f / 3.f);
    EXPECT_EQ(&controller->JumpTarget(), boards[1]);

    // The hop's state opens the second mark over the spot the first score lands on.
    controller->EnableJump();
    EXPECT_TRUE(controller->canJump());
    EXPECT_TRUE(MarkOn(1));
    // The mark was made at 20 but now stands at 15, where a perfect first jump lands on its board.
    // That is why the second tap comes at 15.
    EXPECT_EQ(MarkX(1), 15.f);
    EXPECT_EQ(circle->target().x, 15.f);

    TapAt(15.f);
    EXPECT_EQ(controller->state(), CharState::WaitForThirdJump);
    EXPECT_FLOAT_EQ(booster->MaxAmountOnThisRound(), 2.f / 3.f);
    // The second jump aims at the board at 25, the last one on the street.
    EXPECT_EQ(&controller->JumpTarget(), boards[0]);
    controller->EnableJump();

    // Half a unit late: 0.156, "Nice" in this variant, and 0.844 of a third.
    const float late = balance->JumpPerfectionFromDistance(0.5f);
    // The third mark is still rated from 30, where it was made, and not from the board at 25.
    TapAt(30.5f);
    EXPECT_EQ(controller->state(), CharState::Jumping1);
    EXPECT_FLOAT_EQ(controller->JumpPerfectionScore(), late);
    // In numbers: 0.667 from two perfect jumps plus 0.844 / 3 = 0.281 gives about 0.948.
    EXPECT_NEAR(booster->MaxAmountOnThisRound(), 2.f / 3.f + (1.f - late) / 3.f, 1e-6f);
    EXPECT_EQ(jumped, (std::vector<std::string>{"Perfect", "Perfect", "Nice"}));
    // More jumps than boards: the last one serves; no mark is left to open.
    EXPECT_EQ(&controller->JumpTarget(), boards[0]);
    controller->EnableJump();
    EXPECT_FALSE(controller->jumpMarks()[2]->enabled());
}

// A miss advances the state just as a rated jump would, but with the verdict "Fail" and an emptied
// tank. The fourth case is the exception, where the tap is ignored and nothing changes.
TEST(TripleJumpStreet, AFailedFirstOrSecondJumpStillMovesTheRunOnAndFailsOnce) {
    struct Case {
        const char* name;
        int attempts;
        int goodTaps;  // at the marks, before the miss
        bool earlyTap;
        CharState after;
        std::vector<std::string> verdicts;
    };
    const std::vector<Case> cases = {
        {"past the fail line", 2, 0, false, CharState::WaitForSecondJump, {"Fail"}},
        {"no tap in time for the second jump", 2, 1, false, CharState::WaitForThirdJump, {"Perfect", "Fail"}},
        {"a tap far too early", 2, 0, true, CharState::WaitForSecondJump, {"Fail"}},
        {"a tap far too early in the first run is no tap", 1, 0, true, CharState::WaitForFirstJump, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Built anew for each case, and its destructor clears the shared context before the next
        // street publishes its own.
        StreetScene street;
        street.Start(c.attempts);
        if (c.goodTaps > 0) {
            street.TapAt(10.f);
            // Opens the second jump, so that its fail object, the timer, is the one in force.
            street.controller->EnableJump();
        }
        if (c.earlyTap) {
            // Cases three and four make this same tap; only the number of attempts decides whether
            // it fails or is ignored.
            street.TapAt(4.9f);  // 5.1 before the mark
        } else if (c.goodTaps == 0) {
            // Just past the line at 13, since standing exactly on it does not fail yet.
            street.MoveTo(13.01f);
            street.Frame();
        } else {
            // Outlasts the timer's 0.5 seconds while the character stays at 10, short of the line,
            // so time alone causes the miss.
            street.Frames(0.6f);
        }
        EXPECT_EQ(street.controller->state(), c.after);
        EXPECT_EQ(street.jumped, c.verdicts);
        // The ignored tap failed nothing, so the checks on a failed run do not apply.
        if (c.after == CharState::WaitForFirstJump) continue;
        EXPECT_TRUE(street.controller->HaveFailed());
        EXPECT_FALSE(street.controller->canJump());
        // A miss is scored 1, the far end of the scale from the perfect 0.
        EXPECT_EQ(street.controller->JumpPerfectionScore(), 1.f);
        // In the second case the good first jump had already earned a third, and the miss takes
        // that away too.
        EXPECT_EQ(street.booster->MaxAmountOnThisRound(), 0.f);
        EXPECT_FALSE(street.MarkOn(0) || street.MarkOn(1));
        // While the fall plays, the next jump's fail object and taps change nothing.
        street.Frames(1.f);
        // Taps wherever the character is by now, as the fall may have moved it.
        street.TapAt(street.character->transform().position().x);
        EXPECT_EQ(street.controller->state(), c.after);
        EXPECT_EQ(street.jumped, c.verdicts);
    }
}

// A tap within about two units of a waiting step must not count as a jump; once the step plays, or
// when none is left, the same tap does.
TEST(TripleJumpStreet, ATapNearATutorialStepThatHasNotStartedIsLeftToTheStep) {
    // The step stands at 8.
    struct Tap {
        bool available;
        bool playing;
        float x;
        bool taken;
    };
    const Tap taps[] = {
        {true, false, 6.5f, false},  // 1.5 units from a step still to come
        {true, false, 5.9f, true},   // 2.1 units away
        {true, true, 7.f, true},     // the step plays: its tap is the jump
        {false, false, 7.f, true},   // no step left on this device
    };
    for (const Tap& t : taps) {
        SCOPED_TRACE(testing::Message() << "x " << t.x << " available " << t.available << " playing " << t.playing);
        StreetScene street;
        street.tutorial->available = t.available;
        street.tutorial->playing = t.playing;
        // Set in every case, even when no step is available, so the flags alone make the
        // difference.
        street.tutorial->next = Engine::Ref<Game::Proto::Shared::TutorialTriggerView>(*street.step);
        street.Start();
        street.TapAt(t.x);
        EXPECT_EQ(street.controller->state(), t.taken ? CharState::WaitForSecondJump : CharState::WaitForFirstJump);
        // Only the arrival of a verdict is checked, since these taps are 3 to 4.1 units short of
        // the mark at 10 and far from perfect.
        EXPECT_EQ(street.jumped.size(), t.taken ? 1u : 0u);
    }
}

TEST_F(Street, TheCircleMarkGrowsItsRingInAndCoversThePerfectRingExactlyAtTheMark) {
    Start();
    TapAt(10.f);
    // Placed before the mark opens, so the ring starts its growth three units short of the target
    // at 15.
    MoveTo(12.f);
    controller->EnableJump();
    EXPECT_EQ(ring->transform().localScale(), Engine::Vector3{0.f});
    // Its scene scale, halved by the default ratio.
    EXPECT_EQ(perfect->sceneObject().transform().localScale(), Engine::Vector3{1.f});
    // Time for the ring to grow in, yet short of the half second after which the timer would fail
    // the jump.
    Frames(0.25f);
    EXPECT_TRUE(circle->shouldScale());
    // The character at 12 minus the target at 15 gives -3; distances before the mark are negative.
    const float early = balance->JumpPerfectionFromDistance(-3.f);
    // The ring's scene scale of 2 times the factor for this score, with the perfect ring's ratio
    // of 0.5.
    EXPECT_NEAR(ring->transform().localScale().x, 2.f * PerfectJumpCircleMarker::RingScale(early, 0.5f), 1e-5f);
    // Still wider than the perfect ring, whose scale is 1.
    EXPECT_GT(ring->transform().localScale().x, 1.f);
    // Both rings ride over the character, at the mark's height (the perfect one at its offset).
    EXPECT_EQ(ring->transform().position(), (Engine::Vector3{12.f, 1.f, 0.f}));
    EXPECT_EQ(perfect->sceneObject().transform().position().y, 1.5f);

    // At the target the score is 0, so the factor is 0.5 and the ring's scale 2 * 0.5 = 1, the
    // same as the perfect ring's.
    MoveTo(15.f);
    Frame();
    EXPECT_FLOAT_EQ(ring->transform().localScale().x, perfect->sceneObject().transform().localScale().x);
}

TEST_F(Street, TheGaugeGlidesToTheFuelShowsEmptyAndShowsFullOnceTheThreeJumpsFillTheTank) {
    EXPECT_TRUE(gauge->emptyIndicator->activeSelf());
    EXPECT_FALSE(gauge->fullIndicator->activeSelf());
    Start();
    TapAt(10.f);
    controller->EnableJump();
    TapAt(15.f);
    controller->EnableJump();
    // Two perfect jumps fill only two thirds, so neither the full sign nor its sound is due.
    EXPECT_FALSE(gauge->shownFull());
    EXPECT_TRUE(speaker->played.empty());
    // Read just before the tap because the gauge may still be gliding towards two thirds.
    const float before = fill->fillAmount();
    TapAt(30.f);
    ASSERT_FLOAT_EQ(booster->AmountLeft(), 1.f);
    // Two frames of the tap: each covers a quarter of the way left.
    const float once = before + (1.f - before) * 0.25f;
    // Both steps aim at a full tank, so the press has to reach the fuel before the gauge updates
    // in that same frame. From 0.6, for example, the fill would go to 0.7 and then 0.775.
    EXPECT_NEAR(fill->fillAmount(), once + (1.f - once) * 0.25f, 1e-5f);
    EXPECT_FALSE(gauge->emptyIndicator->activeSelf());
    // The full sign follows the fuel and not the image, which is still gliding here.
    EXPECT_TRUE(gauge->fullIndicator->activeSelf());
    EXPECT_EQ(speaker->played, std::vector<Engine::AudioClipPtr>{fullSound});

    // A full tank again later in the run does not sound again; an empty one shows the sign.
    booster->Reset();
    Frame();
    EXPECT_TRUE(gauge->emptyIndicator->activeSelf());
    // Three fills stand for three perfect jumps and bring the tank from empty back to full.
    booster->Fill();
    booster->Fill();
    booster->Fill();
    Frames(0.1f);
    // Still the one sound from the first time the tank was full.
    EXPECT_EQ(speaker->played.size(), 1u);
}

}  // namespace
