/*
 * Checks the ways a window or panel is shown and hidden over time: sliding, growing with a fade,
 * and changing behind clouds. Each fade is given a completion callback, and the tests step frames
 * to just before and just after its end to see that the callback runs once and where it leaves the
 * panel. The window tests go through the builder instead and watch the Opened and Closed events
 * that the faders hold back or let through.
 */
#include <Brisendo.Ui/BumpCrossFader.h>
#include <Brisendo.Ui/CloudsFader.h>
#include <Brisendo.Ui/SlideFaders.h>
#include <Engine/Animation/Animator.h>
#include <Engine/Animation/AnimatorGraph.h>
#include <Engine/Ui/CanvasGroup.h>
#include <gtest/gtest.h>

#include "UiWorld.h"

namespace UiTests {

class SlidingWindow final : public Window {};
class CloudyWindow final : public Window {};

namespace {

// The number of times each completion ran.
struct Completions {
    int in = 0;
    int out = 0;
    // The callbacks capture this, so a Completions must outlive the fades it is handed to.
    FadeFinished In() {
        return [this] { ++in; };
    }
    FadeFinished Out() {
        return [this] { ++out; };
    }
};

SceneObject& Panel(UiWorld& ui, Engine::Vector3 at = {0.f, 0.f, 0.f}) {
    auto& object = ui.runtime.scenes().persistentScene().CreateObject("Panel");
    object.transform().SetLocalPosition(at);
    return object;
}

struct SlideCase {
    const char* name;
    bool vertical;
    bool invert;
    float expectedOffset;  // where the slide starts from, relative to the resting place
};

class SlideFaderTest : public testing::TestWithParam<SlideCase> {};

TEST_P(SlideFaderTest, SlidesInFromDeltaAwayAndOutByDeltaThenStandsWhereItStarted) {
    const SlideCase& c = GetParam();
    UiWorld ui;
    // The resting place is away from the origin, so a slide measured from zero instead of from the
    // panel's own position would show.
    auto& panel = Panel(ui, {10.f, 20.f, 0.f});
    // Fields are set before the fader wakes, as a template sets them.
    panel.SetActive(false);
    // The casts give both branches of the conditional one common type, which two different derived
    // classes would not have.
    SlideFader& fader = c.vertical ? static_cast<SlideFader&>(panel.AddComponent<BottomUpFader>())
                                   : static_cast<SlideFader&>(panel.AddComponent<RightLeftFader>());
    fader.delta = 100;
    fader.invert = c.invert;
    panel.SetActive(true);
    // Distance from the resting place along the slide's axis. BottomUp with a delta of 100 starts
    // at y = -80, which gives -80 - 20 = -100.
    auto along = [&](Engine::Vector3 p) { return c.vertical ? p.y - 20.f : p.x - 10.f; };

    Completions done;
    fader.FadeIn(done.In());
    EXPECT_FLOAT_EQ(along(panel.transform().localPosition()), c.expectedOffset);
    ui.Frames(0.1f);
    EXPECT_EQ(done.in, 0);
    // Now 0.25 s in, past the end of the slide; at 0.1 s it had not completed.
    ui.Frames(0.15f);
    EXPECT_EQ(done.in, 1);
    EXPECT_FLOAT_EQ(along(panel.transform().localPosition()), 0.f);

    fader.FadeOut(done.Out());
    ui.Frames(0.1f);
    const float halfway = along(panel.transform().localPosition());
    // The product is positive when both offsets have the same sign, so one check serves slides
    // from either side.
    EXPECT_GT(halfway * c.expectedOffset, 0.f) << "slides out towards where it came in from";
    // Well past the end, to catch a second completion. The panel is then back at its resting place
    // and not left at the far end, ready to slide in again.
    ui.Frames(0.5f);
    EXPECT_EQ(done.in, 1);
    EXPECT_EQ(done.out, 1);
    EXPECT_FLOAT_EQ(along(panel.transform().localPosition()), 0.f);
}

INSTANTIATE_TEST_SUITE_P(Faders, SlideFaderTest,
                         testing::Values(SlideCase{"BottomUp", true, false, -100.f},
                                         SlideCase{"BottomUpInverted", true, true, 100.f},
                                         SlideCase{"RightLeft", false, false, -100.f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BumpCrossFader, GrowsAndFadesInThenShrinksAndFadesOutCompletingEachOnce) {
    UiWorld ui;
    auto& panel = Panel(ui);
    auto& fader = panel.AddComponent<BumpCrossFader>();
    auto* group = panel.GetComponent<Engine::CanvasGroup>();
    ASSERT_NE(group, nullptr) << "the fader brings its canvas group";
    Completions done;

    fader.FadeIn(done.In());
    // The starting look, scale 0.8 and alpha 0, is set within FadeIn itself, so no frame shows the
    // panel at full size first.
    EXPECT_FLOAT_EQ(panel.transform().localScale().x, 0.8f);
    EXPECT_FLOAT_EQ(group->alpha(), 0.f);
    ui.Frames(0.25f);
    EXPECT_EQ(done.in, 1);
    EXPECT_FLOAT_EQ(panel.transform().localScale().x, 1.f);
    EXPECT_FLOAT_EQ(group->alpha(), 1.f);

    fader.FadeOut(done.Out());
    ui.Frames(0.2f);
    EXPECT_EQ(done.out, 1);
    EXPECT_FLOAT_EQ(group->alpha(), 0.f);
    // It shrinks to 0.9 on the way out, not to the 0.8 it grows from on the way in.
    EXPECT_FLOAT_EQ(panel.transform().localScale().x, 0.9f);
    ui.Frames(0.5f);
    EXPECT_EQ(done.in, 1);
    EXPECT_EQ(done.out, 1);

    // Shown again after a hide, it grows back to its own size.
    fader.FadeIn(done.In());
    ui.Frames(0.25f);
    EXPECT_EQ(done.in, 2);
    EXPECT_FLOAT_EQ(panel.transform().localScale().x, 1.f);
}

TEST(BumpCrossFader, FadingOutAWindowOnItsWayToDestructionNeverCompletes) {
    UiWorld ui;
    auto& panel = Panel(ui);
    auto& fader = panel.AddComponent<BumpCrossFader>();
    Completions done;
    // Destroy comes before FadeOut, so the fade is asked of an object already marked to go, and
    // its completion must not run later.
    Engine::Destroy(panel);
    fader.FadeOut(done.Out());
    ui.Frames(0.5f);
    EXPECT_EQ(done.out, 0);
}

TEST(CloudsFader, WithoutCloudsInTheSceneAWindowOpensAndClosesAtOnce) {
    UiWorld ui;
    ui.RegisterWindow<CloudyWindow>(
        "CloudyWindow", {}, [](SceneObject& object, CloudyWindow&) { object.AddComponent<CloudsFader>(); });
    auto* window = ui.builder().CreateWindow<CloudyWindow>(UiRootType::Local);
    int closed = 0;
    window->Closed.AddListener([&] { ++closed; });
    // No frame runs in this test, so both the opening and the closing have to finish within the
    // calls themselves.
    window->Close();
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(window->sceneObject().destroyRequested());
}

TEST(CloudsFader, TheWindowChangesWhileTheCloudsCoverTheScreenForItsDurationOfRealTime) {
    UiWorld ui;
    auto& cloudsObject = ui.runtime.scenes().persistentScene().CreateObject("Clouds");
    auto graph = std::make_shared<Engine::AnimatorGraph>("Clouds");
    // This bool is what the transition raises and lowers. The graph's only state is there to make
    // it usable; the test reads just the bool.
    graph->AddBool("CloudTransitionFX");
    graph->AddLayer("Base").AddState("Idle", 1.f);
    auto& animator = cloudsObject.AddComponent<Engine::Animator>();
    animator.SetGraph(graph);
    cloudsObject.AddComponent<CloudsTransition>();
    // Stops game time, so the fades below can finish only if they count real time.
    ui.runtime.time().timeScale = 0.f;

    auto& panel = Panel(ui);
    auto& fader = panel.AddComponent<CloudsFader>();
    // The fader finds the clouds by itself, which is why CloudsTransition is added to the scene
    // before it.
    ASSERT_TRUE(fader.clouds);
    Completions done;

    fader.FadeIn(done.In());
    // Fading in hides the panel first and shows it only when the clouds are done.
    EXPECT_FALSE(panel.activeSelf());
    EXPECT_TRUE(animator.GetBool("CloudTransitionFX"));
    // 0.9 s falls short of the duration and 1.1 s is past it, so the test does not hang on the
    // exact frame.
    ui.Frames(0.9f);
    EXPECT_EQ(done.in, 0);
    ui.Frames(0.2f);
    EXPECT_EQ(done.in, 1);
    EXPECT_TRUE(panel.activeSelf());
    EXPECT_FALSE(animator.GetBool("CloudTransitionFX"));

    fader.FadeOut(done.Out());
    EXPECT_TRUE(animator.GetBool("CloudTransitionFX"));
    ui.Frames(1.1f);
    EXPECT_EQ(done.out, 1);
    EXPECT_FALSE(animator.GetBool("CloudTransitionFX"));
    ui.Frames(1.f);
    EXPECT_EQ(done.in, 1);
    EXPECT_EQ(done.out, 1);
}

TEST(SlideFader, AWindowWithASlideOpensOnlyWhenTheSlideEnds) {
    UiWorld ui;
    ui.RegisterWindow<SlidingWindow>("SlidingWindow", {}, [](SceneObject& object, SlidingWindow&) {
        object.AddComponent<BottomUpFader>().delta = 100;
    });
    auto* window = ui.builder().CreateWindow<SlidingWindow>(UiRootType::Local);
    int opened = 0;
    // Listening after CreateWindow is still in time, because the slide holds Opened back until
    // later frames.
    window->Opened.AddListener([&] { ++opened; });
    ui.Frames(0.1f);
    EXPECT_EQ(opened, 0);
    ui.Frames(0.2f);
    EXPECT_EQ(opened, 1);
    EXPECT_FALSE(window->IsHidden());
}

}  // namespace
}  // namespace UiTests
