/*
 * Tests tutorial steps: trigger volumes that slow time according to where the player stands in
 * them and that a tap closes for good. The tests build scenes in a TutorialWorld, move a body
 * tagged "Player" and run frames so that physics and Update notice it. They then read the step,
 * its hint, the time scale, the recorded events and the stored preference. That preference is
 * keyed by the step's id, which is how a reloaded scene or a second world over the same data
 * directory knows a step is done. Seeding it has to happen before the scene loads.
 */
#include <Game.Proto.Shared/TutorialTriggerView.h>
#include <TestSupport/TempDir.h>
#include <gmock/gmock.h>

#include "GameplayTestSupport.h"

namespace GameplayTests {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Stands in for the character: it takes a press in its own Update, as the jump check does.
struct PressWatcher : Engine::Behaviour {
    // Keeps frame numbers rather than a count, so a test can tell that the press arrived in the
    // very frame of the tap.
    std::vector<int> pressedInFrames;
    void Update() override {
        if (Engine::Runtime::Current().input().GetPointerDown())
            pressedInFrames.push_back(Engine::GetTime().frameCount);
    }
};

// Plain pointers into objects owned by the scene. They are dead once it is unloaded, so a test
// that reloads must use the parts returned by the new load.
struct StepParts {
    TutorialTriggerView* step = nullptr;
    Engine::SceneObject* hint = nullptr;
};

// Tutorial steps (4 wide, 2 high, centred at the origin unless told otherwise) and a body tagged
// "Player" that the test moves.
struct TutorialWorld : GameplayWorld {
    using GameplayWorld::GameplayWorld;

    StepParts AddStep(Engine::Scene& scene, const std::string& id,
                      TutorialDirection direction = TutorialDirection::Horizontal, bool reversed = false,
                      Engine::Vector3 centre = Engine::Vector3(0.f)) {
        Engine::SceneObject& volume = scene.CreateObject("Step " + id);
        volume.transform().SetPosition(centre);
        auto& box = volume.AddComponent<Engine::BoxCollider>();
        // Reaches 2 to each side in x and 1 up and down in y. The paces expected in the tests
        // follow from these half sizes.
        box.SetSize({4.f, 2.f, 4.f});
        box.SetIsTrigger(true);
        StepParts parts;
        parts.step = &volume.AddComponent<TutorialTriggerView>();
        parts.step->id = id;
        parts.step->direction = direction;
        parts.step->reversed = reversed;
        parts.hint = &scene.CreateObject("Hint " + id);
        // Starts hidden, so a hint found active later was shown by the step.
        parts.hint->SetActive(false);
        parts.step->tutorialGO = parts.hint;
        return parts;
    }
    // Loads a scene with one step and the player far outside it.
    StepParts LoadStepScene(const std::string& sceneName, const std::string& id) {
        StepParts parts;
        LoadScene(sceneName, [&](Engine::Scene& scene) {
            parts = AddStep(scene, id);
            AddPlayer(scene);
        });
        // Gives the new step its start, in which it writes itself as pending if nothing is stored
        // for its id.
        Frames();
        return parts;
    }
    // Points player and watcher at the new body, so PlayerAt moves the one in the scene built
    // last. The start at x = -10 is well outside a step that begins at -2.
    void AddPlayer(Engine::Scene& scene) {
        Engine::SceneObject& body = scene.CreateObject("Character");
        body.SetTag("Player");
        body.transform().SetPosition({-10.f, 0.f, 0.f});
        body.AddComponent<Engine::SphereCollider>().SetRadius(0.1f);
        auto& rigidbody = body.AddComponent<Engine::Rigidbody>();
        // Kinematic and without gravity, the body stays exactly where PlayerAt puts it.
        rigidbody.SetIsKinematic(true);
        rigidbody.SetUseGravity(false);
        watcher = &body.AddComponent<PressWatcher>();
        player = &body;
    }
    // Puts the player at x and lets physics steps see it there (slowed time runs fewer of them).
    void PlayerAt(float x, float y = 0.f) {
        player->transform().SetPosition({x, y, 0.f});
        // At a pace of 0.25, the same frames hold only about a quarter of the physics steps, so a
        // single frame might hold none. At a pace of 0 no step would run at all.
        Frames(12);
    }
    float TimeScale() { return runtime.time().timeScale.value(); }
    std::string Stored(const std::string& id) {
        const std::string key = "local:tutorial_" + id;
        return runtime.prefs().HasKey(key) ? runtime.prefs().GetString(key) : "<none>";
    }

    Engine::SceneObject* player = nullptr;
    PressWatcher* watcher = nullptr;
};

// The world is a base of its own, apart from the GoogleTest fixture, so the last test can create
// two of them with its own options.
struct TutorialTest : ::testing::Test, TutorialWorld {};

// The pace is the share of the axis already covered, held between 0 and 1 and turned round when
// reversed. At x = 1 that is (1 + 2) / 4 = 0.75, reversed 0.25; at y = 0.5 it is (0.5 + 1) / 2 =
// 0.75. The other axis does not count, so y = 5 changes nothing for a horizontal step, and x = 3
// is held at 1.
TEST_F(TutorialTest, TimeRunsAtTheRelativePositionAlongTheStepsAxis) {
    struct Case {
        TutorialDirection direction;
        bool reversed;
        Engine::Vector3 at;
        float scale;
    };
    // The volume spans x from -2 to 2 and y from -1 to 1.
    const Case cases[] = {
        {TutorialDirection::Horizontal, false, {-2.f, 0.f, 0.f}, 0.f},
        {TutorialDirection::Horizontal, false, {1.f, 5.f, 0.f}, 0.75f},
        {TutorialDirection::Horizontal, false, {3.f, 0.f, 0.f}, 1.f},
        {TutorialDirection::Horizontal, true, {-2.f, 0.f, 0.f}, 1.f},
        {TutorialDirection::Horizontal, true, {1.f, 0.f, 0.f}, 0.25f},
        {TutorialDirection::Vertical, false, {3.f, 0.5f, 0.f}, 0.75f},
        {TutorialDirection::Vertical, true, {0.f, 0.5f, 0.f}, 0.25f},
        {TutorialDirection::Vertical, true, {0.f, -4.f, 0.f}, 1.f},
    };
    std::vector<TutorialTriggerView*> steps;
    LoadScene("Steps", [&](Engine::Scene& scene) {
        // The steps may all share one place, since no player enters them and TimeScaleAt is asked
        // directly.
        for (std::size_t i = 0; i < std::size(cases); ++i) {
            steps.push_back(
                AddStep(scene, "s" + std::to_string(i), cases[i].direction, cases[i].reversed).step);
        }
    });
    Frames();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_FLOAT_EQ(steps[i]->TimeScaleAt(cases[i].at), cases[i].scale) << "case " << i;
    }
}

TEST_F(TutorialTest, AStepSlowsTimeWhileThePlayerCrossesItAndTheTapThatTheCharacterTakesClosesItForGood) {
    const StepParts parts = LoadStepScene("Game", "jump");
    EXPECT_EQ(Stored("jump"), "True") << "a new step is written as pending when it starts";
    EXPECT_TRUE(parts.step->ShouldPlayTutorial());

    PlayerAt(1.f);
    EXPECT_TRUE(parts.step->IsTutorialPlaying());
    EXPECT_TRUE(parts.hint->activeSelf());
    EXPECT_FLOAT_EQ(TimeScale(), 0.75f);
    // (-1 + 2) / 4 = 0.25: the pace follows the player back as well as forward.
    PlayerAt(-1.f);
    EXPECT_FLOAT_EQ(TimeScale(), 0.25f);
    // Leaving without a tap keeps the pace last set, and the step keeps playing.
    PlayerAt(-10.f);
    EXPECT_FLOAT_EQ(TimeScale(), 0.25f);
    EXPECT_TRUE(parts.step->IsTutorialPlaying());
    EXPECT_THAT(events, IsEmpty());

    // Worked out before Tap, which runs frames itself and would move the count on.
    const int frameOfTap = runtime.time().frameCount + 1;
    Tap();
    EXPECT_THAT(watcher->pressedInFrames, ElementsAre(frameOfTap)) << "the character sees the same press";
    EXPECT_THAT(events, ElementsAre("step completed"));
    EXPECT_FLOAT_EQ(TimeScale(), 1.f);
    EXPECT_FALSE(parts.hint->activeSelf());
    EXPECT_FALSE(parts.step->IsTutorialPlaying());
    EXPECT_EQ(Stored("jump"), "False");

    // Crossing it again shows nothing and slows nothing; later taps close nothing.
    PlayerAt(-1.f);
    Tap();
    EXPECT_FALSE(parts.hint->activeSelf());
    EXPECT_FLOAT_EQ(TimeScale(), 1.f);
    EXPECT_THAT(events, ElementsAre("step completed"));

    // A reloaded scene has a new step view, which remembers.
    UnloadScene(*runtime.scenes().GetSceneByName("Game"));
    // The id is the same as before, so the new view finds the stored "False".
    const StepParts again = LoadStepScene("Game", "jump");
    EXPECT_FALSE(again.step->ShouldPlayTutorial());
    PlayerAt(-1.f);
    EXPECT_FALSE(again.hint->activeSelf());
    EXPECT_FLOAT_EQ(TimeScale(), 1.f);
}

TEST_F(TutorialTest, AStepStoredAsDoneNeitherShowsNorSlowsAndABodyNotTaggedPlayerStartsNothing) {
    // Written before the scene loads, because a step with nothing stored would mark itself as
    // pending.
    runtime.prefs().SetString("local:tutorial_done", "False");
    StepParts done, other;
    LoadScene("Game", [&](Engine::Scene& scene) {
        done = AddStep(scene, "done");
        // Centred at y = 10, it spans 9 to 11 and cannot overlap the first step, which ends at 1.
        other = AddStep(scene, "other", TutorialDirection::Horizontal, false, {0.f, 10.f, 0.f});
        AddPlayer(scene);
    });
    Frames();
    PlayerAt(-1.f);
    EXPECT_FALSE(done.hint->activeSelf());
    EXPECT_FALSE(done.step->IsTutorialPlaying());
    EXPECT_FLOAT_EQ(TimeScale(), 1.f);

    // The body now goes inside a step that is still pending, so the missing tag is the only thing
    // that holds it back.
    player->SetTag("Untagged");
    PlayerAt(-1.f, 10.f);
    EXPECT_FALSE(other.step->IsTutorialPlaying());
    EXPECT_FLOAT_EQ(TimeScale(), 1.f);
}

TEST_F(TutorialTest, TheServiceOffersThePendingStepsInIdOrderFromEachRunStart) {
    auto tutorial = binder.GetInstance<ITutorial>();
    StepParts second, first;
    LoadScene("Game", [&](Engine::Scene& scene) {
        // Added in the opposite order to their ids, so getting a_jump first shows that the ids
        // decide and not the order of creation.
        second = AddStep(scene, "b_boost", TutorialDirection::Vertical, false, {0.f, 10.f, 0.f});
        first = AddStep(scene, "a_jump");
        AddPlayer(scene);
    });
    Frames();
    EXPECT_FALSE(tutorial->IsAnyTutorialAvailable()) << "nothing is listed before the run starts";

    Signal<StartGame>().Dispatch();
    EXPECT_TRUE(tutorial->IsAnyTutorialAvailable());
    EXPECT_EQ(tutorial->NextTutorial().Get(), first.step);
    EXPECT_FALSE(tutorial->IsAnyTutorialPlaying());

    PlayerAt(-1.f);
    EXPECT_TRUE(tutorial->IsAnyTutorialPlaying());
    Tap();
    EXPECT_FALSE(tutorial->IsAnyTutorialPlaying());
    EXPECT_EQ(tutorial->NextTutorial().Get(), second.step);

    // The second step is centred at y = 10. Once it is closed too, nothing is pending and
    // NextTutorial returns an empty reference.
    PlayerAt(0.f, 10.f);
    Tap();
    EXPECT_FALSE(tutorial->IsAnyTutorialAvailable());
    EXPECT_FALSE(tutorial->NextTutorial());
}

TEST_F(TutorialTest, AStepThatGoesWithItsSceneWhilePlayingGivesTimeBackItsPace) {
    const StepParts parts = LoadStepScene("Game", "jump");
    PlayerAt(-1.f);
    ASSERT_TRUE(parts.step->IsTutorialPlaying());
    ASSERT_FLOAT_EQ(TimeScale(), 0.25f);
    UnloadScene(*runtime.scenes().GetSceneByName("Game"));
    // Read straight after unloading, with no frame run by the test in between.
    EXPECT_FLOAT_EQ(TimeScale(), 1.f);
    EXPECT_EQ(Stored("jump"), "True") << "not completed: it plays again next time";
}

// A pace chosen before the step (the debug panel's Time Scale) is the pace the step gives back, and
// the player's second collider, entering once time is slowed, does not make the slowed pace the one
// to come back to.
TEST_F(TutorialTest, AStepGivesBackThePaceItFoundWhetherATapClosesItOrItGoesWithItsScene) {
    for (const bool closedByTap : {true, false}) {
        SCOPED_TRACE(closedByTap ? "closed by a tap" : "gone with its scene");
        // Each round needs its own id: the tap stores its step as done, and a step with the same
        // id would not play in the second round.
        const std::string id = closedByTap ? "tap" : "unload";
        runtime.time().timeScale = 0.5f;
        StepParts parts;
        Engine::SceneObject* arm = nullptr;
        Engine::Scene& scene = LoadScene("Game", [&](Engine::Scene& built) {
            parts = AddStep(built, id);
            AddPlayer(built);
            arm = &built.CreateObject("Arm");
            arm->SetTag("Player");
            arm->transform().SetPosition({-10.f, 0.f, 0.f});
            arm->AddComponent<Engine::SphereCollider>().SetRadius(0.1f);
            arm->AddComponent<Engine::Rigidbody>().SetIsKinematic(true);
        });
        Frames();
        PlayerAt(-1.f);
        ASSERT_TRUE(parts.step->IsTutorialPlaying());
        ASSERT_FLOAT_EQ(TimeScale(), 0.25f);
        // The arm enters while time runs at 0.25. The pace to return to must stay the 0.5 found at
        // the start of the round.
        arm->transform().SetPosition({-1.f, 0.f, 0.f});
        Frames(12);

        if (closedByTap) Tap();
        // In the tap round the step is already closed, and unloading only makes room for the next
        // scene named "Game".
        UnloadScene(scene);
        EXPECT_FLOAT_EQ(TimeScale(), 0.5f);
    }
}

TEST(TutorialAcrossProcesses, ACompletedStepNeverShowsAgainInANewProcess) {
    // Declared before both worlds so that the directory outlives them.
    TestSupport::TempDir data;
    Engine::RuntimeOptions options;
    options.dataDirectory = data.path();
    {
        // The inner block destroys this world before the next one is made, as the end of a process
        // would. Only what was written to the data directory carries over.
        TutorialWorld first(options);
        const StepParts parts = first.LoadStepScene("Game", "jump");
        first.PlayerAt(-1.f);
        ASSERT_TRUE(parts.step->IsTutorialPlaying());
        first.Tap();
    }
    TutorialWorld second(options);
    // Read before any scene is loaded, so the value comes from the first world's data and not from
    // a newly started step.
    EXPECT_EQ(second.Stored("jump"), "False");
    const StepParts parts = second.LoadStepScene("Game", "jump");
    second.PlayerAt(-1.f);
    EXPECT_FALSE(parts.step->IsTutorialPlaying());
    EXPECT_FALSE(parts.hint->activeSelf());
    EXPECT_FLOAT_EQ(second.TimeScale(), 1.f);
}

}  // namespace
}  // namespace GameplayTests
