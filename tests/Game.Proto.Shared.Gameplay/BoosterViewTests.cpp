/*
 * Runs the booster's on-screen parts in small hand-built scenes: the fuel gauge, the tap hint and
 * the switch between two booster objects. The fixture binds a real JetpackBooster and a settable
 * tutorial state before any scene loads, since the views are wired from the published context.
 * Each test then changes the booster, the tutorial, the input or the signals, runs frames, and
 * reads back the marker position, the alpha or the active flags.
 */
#include <Engine/Ui/CanvasGroup.h>
#include <Engine/Ui/RectTransform.h>
#include <Game.Proto.Shared/BalanceMath.h>
#include <Game.Proto.Shared/BoosterSwitcher.h>
#include <Game.Proto.Shared/ConstProvider.h>
#include <Game.Proto.Shared/FloorHardnessProvider.h>
#include <Game.Proto.Shared/JetpackBooster.h>
#include <Game.Proto.Shared/JetpackBoosterIndicator.h>
#include <Game.Proto.Shared/PlayerStats.h>
#include <Game.Proto.Shared/TapToBoost.h>

#include "GameplayTestSupport.h"

namespace GameplayTests {
namespace {

// The tutorial as the hint sees it.
struct TutorialState final : ITutorial {
    bool available = false;
    bool playing = false;
    bool IsAnyTutorialAvailable() const override { return available; }
    bool IsAnyTutorialPlaying() const override { return playing; }
    Engine::Ref<TutorialTriggerView> NextTutorial() const override { return {}; }
};

// The base class is constructed first, so its binder, scene configuration and published context
// are ready when this constructor adds to them.
struct BoosterViewTest : GameplayFixture {
    BoosterViewTest() {
        auto constants = std::make_shared<ConstProvider>(config);
        balance = std::make_shared<BalanceMath>(std::make_shared<FloorHardnessProvider>(config), constants,
                                                std::make_shared<PlayerStats>(), sceneConfig, config);
        // The test keeps the same booster that is bound on the next line, so fuel set through
        // `booster` is the fuel the gauge shows.
        booster = std::make_shared<JetpackBooster>(balance, constants, sceneConfig);
        binder.Bind<JetpackBooster>().ToValue(booster);
        // The base constructor has already bound ITutorial to Tutorial. This later binding puts
        // the test's own flags in its place.
        binder.Bind<ITutorial>().ToValue(tutorial);
    }

    // Returns a hint that has had a frame to start and is still invisible. The reference is good
    // only while the "Game" scene is loaded, because the scene owns the object.
    TapToBoost& LoadHint() {
        TapToBoost* hint = nullptr;
        LoadScene("Game", [&](Engine::Scene& scene) {
            Engine::SceneObject& object = scene.CreateObject("Tap To Boost");
            Engine::RectTransform::Of(object);
            // Starts at alpha 0, so any later visibility comes from Show and not from the initial
            // state of the group.
            object.AddComponent<Engine::CanvasGroup>().SetAlpha(0.f);
            hint = &object.AddComponent<TapToBoost>();
        });
        Frames();
        return *hint;
    }
    static float Alpha(TapToBoost& hint) { return hint.GetComponent<Engine::CanvasGroup>()->alpha(); }
    // Long enough for any fade of the hint (0.5 s by default) in real time.
    void FadeTime() { Frames(30); }

    std::shared_ptr<ProtoConfig> config = std::make_shared<ProtoConfig>();
    std::shared_ptr<BalanceMath> balance;
    std::shared_ptr<JetpackBooster> booster;
    std::shared_ptr<TutorialState> tutorial = std::make_shared<TutorialState>();
};

TEST_F(BoosterViewTest, TheGaugeMovesAQuarterOfTheRemainingWayPerFrameTowardsTheFuelLeft) {
    Engine::RectTransform* marker = nullptr;
    LoadScene("Game", [&](Engine::Scene& scene) {
        Engine::SceneObject& track = scene.CreateObject("Track");
        auto& trackRect = Engine::RectTransform::Of(track);
        // The track's height of 400 is the full scale: a fuel level of 1 puts the marker's target
        // at 400.
        trackRect.SetSizeDelta({30.f, 400.f});
        Engine::SceneObject& pointer = track.CreateChild("Pointer");
        marker = &Engine::RectTransform::Of(pointer);
        // The x of 7 is there to be left alone, which the last check of this test confirms.
        marker->SetAnchoredPosition({7.f, 0.f});
        auto& gauge = track.AddComponent<JetpackBoosterIndicator>();
        gauge.slider = &trackRect;
        gauge.pointer = marker;
    });
    balance->SetPerfectionScore(0.f);  // a perfect jump: a full tank
    // Restore sizes the tank from the stored score, so the score has to be set before it.
    booster->Restore();
    ASSERT_EQ(booster->AmountLeft(), 1.f);

    std::vector<float> heights;
    for (int i = 0; i < 3; ++i) {
        // One frame per sample, since the expected heights depend on the exact number of steps
        // taken.
        Frames();
        heights.push_back(marker->anchoredPosition().y);
    }
    // Each step covers a quarter of what remains to 400: 0 + 400/4 = 100, then 100 + 300/4 = 175,
    // then 175 + 225/4 = 231.25.
    EXPECT_FLOAT_EQ(heights[0], 100.f);
    EXPECT_FLOAT_EQ(heights[1], 175.f);
    EXPECT_FLOAT_EQ(heights[2], 231.25f);
    EXPECT_EQ(marker->anchoredPosition().x, 7.f) << "only the height follows the fuel";
}

TEST_F(BoosterViewTest, TheHintStaysHiddenWhileATutorialStepIsAvailableOrPlaying) {
    TapToBoost& hint = LoadHint();
    for (const auto& [available, playing] :
         {std::pair{true, false}, std::pair{false, true}, std::pair{true, true}}) {
        tutorial->available = available;
        tutorial->playing = playing;
        hint.Show();
        FadeTime();
        EXPECT_EQ(Alpha(hint), 0.f) << "available " << available << ", playing " << playing;
    }
    // With both flags off the same hint does appear, which shows that the zeros above came from
    // the tutorial state and not from a hint that cannot be shown.
    tutorial->available = tutorial->playing = false;
    hint.Show();
    FadeTime();
    EXPECT_EQ(Alpha(hint), 1.f);
}

TEST_F(BoosterViewTest, TheHintFadesInRealTimeAndGoesOnHoldOnRunEndOrAtOnce) {
    TapToBoost& hint = LoadHint();
    EXPECT_EQ(hint.Delay(), 2.f);

    // Shown while the game is slowed to a stop: the fade runs in real time all the same.
    runtime.time().timeScale = 0.f;
    hint.Show();
    FadeTime();
    EXPECT_EQ(Alpha(hint), 1.f);
    // Normal speed is restored only after the fade has finished, so no part of it could have
    // relied on game time.
    runtime.time().timeScale = 1.f;

    runtime.input().QueuePointer(true, {5.f, 5.f});
    FadeTime();
    EXPECT_EQ(Alpha(hint), 0.f) << "holding the screen hides it";
    // The pointer is released and a frame run before the next Show, so that the hold does not
    // carry over into the next case.
    runtime.input().QueuePointer(false, {5.f, 5.f});
    Frames();

    hint.Show();
    FadeTime();
    Signal<CompleteGame>().Dispatch();
    FadeTime();
    EXPECT_EQ(Alpha(hint), 0.f) << "the end of the run hides it";

    hint.Show();
    // Five frames leave the fade part of the way. The assertion after it makes sure there is a
    // running fade for HideQuickly to drop.
    Frames(5);
    ASSERT_GT(Alpha(hint), 0.f);
    hint.HideQuickly();
    // Read with no frame in between: the hint must be gone by the time HideQuickly returns.
    EXPECT_EQ(Alpha(hint), 0.f);
    FadeTime();
    EXPECT_EQ(Alpha(hint), 0.f) << "the fade under way is dropped";

    // Counted while the hint is alive. Unloading its scene must take away exactly one listener,
    // the hint's own.
    const std::size_t listening = Signal<CompleteGame>().listenerCount();
    UnloadScene(*runtime.scenes().GetSceneByName("Game"));
    EXPECT_EQ(Signal<CompleteGame>().listenerCount(), listening - 1);
}

TEST_F(BoosterViewTest, TheSwitcherShowsTheGaugeOfTheVariantBeingPlayed) {
    for (const bool tripleJump : {false, true}) {
        SCOPED_TRACE(tripleJump ? "triple jump" : "one jump");
        // Set before the scene loads, so the flag is in place when the switcher wakes.
        sceneConfig->JumpConfig->UseTripleJump = tripleJump;
        Engine::SceneObject* triple = nullptr;
        Engine::SceneObject* one = nullptr;
        Engine::Scene& scene = LoadScene(tripleJump ? "Triple" : "One", [&](Engine::Scene& built) {
            triple = &built.CreateObject("Triple Jump Booster");
            one = &built.CreateObject("One Jump Booster");
            auto& switcher = built.CreateObject("Switcher").AddComponent<BoosterSwitcher>();
            switcher.tripleJumpBooster = triple;
            switcher.oneJumpBooster = one;
        });
        Frames();
        // Both objects are checked before the unload, because the two pointers refer to objects
        // the scene owns.
        EXPECT_EQ(triple->activeSelf(), tripleJump);
        EXPECT_EQ(one->activeSelf(), !tripleJump);
        UnloadScene(scene);
    }
}

}  // namespace
}  // namespace GameplayTests
