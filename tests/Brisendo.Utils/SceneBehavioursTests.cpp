/*
 * Runs small behaviours inside a real engine runtime and checks what they leave on labels, object
 * activity, preferences and scale. Nearly every test builds its own runtime, adds a component to
 * an object in the persistent scene and steps frames of 1/60 s, so time passes only when a test
 * asks for it. Fields that a component reads on waking are set between SuspendAwake and
 * ResumeAwake; the switcher's fields only have to be set before the next frame. The detector test
 * is the exception: it needs no scene and looks at the result and the log.
 */
#include <Brisendo.Utils/Bump.h>
#include <Brisendo.Utils/EnableSwitcher.h>
#include <Brisendo.Utils/TestLabDetector.h>
#include <Brisendo.Utils/VersionIndicator.h>
#include <Engine/Runtime.h>
#include <Engine/Scene.h>
#include <Engine/SceneObject.h>
#include <Engine/Ui/Button.h>
#include <Engine/Ui/PointerEventData.h>
#include <Engine/Ui/Text.h>
#include <TestSupport/LogCapture.h>
#include <Tween/Tween.h>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

using Brisendo::Utils::Bump;
using Brisendo::Utils::EnableSwitcher;
using Brisendo::Utils::VersionIndicator;
constexpr float kFrame = 1.f / 60;

Engine::SceneObject& MakeObject(Engine::Runtime& runtime, const char* name) {
    return runtime.scenes().persistentScene().CreateObject(name);
}

void Frames(Engine::Runtime& runtime, int count) {
    for (int i = 0; i < count; ++i) runtime.RunFrame(kFrame);
}

// --- version label ---------------------------------------------------------------------------

TEST(VersionIndicatorTest, ShowsThePrefixAndTheApplicationVersion) {
    Engine::Runtime runtime;
    EXPECT_FALSE(runtime.application().version.empty()) << "the build gives the program its version";
    // Copied now because the test overwrites the application's version further down.
    const std::string buildVersion = runtime.application().version;

    auto& standard = MakeObject(runtime, "version");
    auto& label = standard.AddComponent<Engine::Text>();
    standard.AddComponent<VersionIndicator>();
    // No frame has run yet, so the label is written while the component is being added, and the
    // text component has to be there before it.
    EXPECT_EQ(label.text(), "v" + buildVersion);

    runtime.application().version = "2.5.1";
    // With waking held back, the prefix can be set first. Without this, the label would be
    // composed with the default prefix as soon as the component was added.
    runtime.SuspendAwake();
    auto& custom = MakeObject(runtime, "custom");
    auto& customLabel = custom.AddComponent<Engine::Text>();
    custom.AddComponent<VersionIndicator>().prefix = "Build ";
    runtime.ResumeAwake();
    EXPECT_EQ(customLabel.text(), "Build 2.5.1");

    auto& bare = MakeObject(runtime, "no label");
    bare.AddComponent<VersionIndicator>();  // nothing to write to, nothing happens
    runtime.RunFrame(kFrame);
    EXPECT_EQ(bare.GetComponent<Engine::Text>(), nullptr);
}

// --- switcher ----------------------------------------------------------------------------------

struct SwitcherScene {
    // Members are initialised in the order they are declared: the runtime must come first because
    // the objects are created in it, and the button needs its object.
    Engine::Runtime runtime;
    Engine::SceneObject& first = MakeObject(runtime, "first");
    Engine::SceneObject& second = MakeObject(runtime, "second");
    Engine::SceneObject& buttonObject = MakeObject(runtime, "button");
    Engine::Button& button = buttonObject.AddComponent<Engine::Button>();

    // The switcher sits on the button's own object. Its fields are filled in after it is added, so
    // a test must run a frame before it looks at the listeners. The id "Cheats" gives the
    // preference key "SwitcherCheats". The reference is returned so that a test can destroy the
    // switcher.
    EnableSwitcher& AddSwitcher(bool onlyInDebug, std::vector<Engine::Ref<Engine::SceneObject>> targets) {
        auto& switcher = buttonObject.AddComponent<EnableSwitcher>();
        switcher.listToSwitch = std::move(targets);
        switcher.onlyInDebug = onlyInDebug;
        switcher.id = "Cheats";
        return switcher;
    }
    void Click() {
        // The click goes through the button's pointer handler, with the button's object as the
        // pressed one, instead of invoking the event directly.
        Engine::PointerEventData data;
        data.pointerPress = &buttonObject;
        button.OnPointerClick(data);
    }
};

TEST(EnableSwitcherTest, DebugOnlyHidesItsTargetsAndItselfAndNeverReacts) {
    SwitcherScene scene;
    scene.AddSwitcher(true, {&scene.first, &scene.second});
    scene.runtime.RunFrame(kFrame);

    EXPECT_FALSE(scene.first.activeSelf());
    EXPECT_FALSE(scene.second.activeSelf());
    EXPECT_FALSE(scene.buttonObject.activeSelf());
    EXPECT_EQ(scene.button.onClick.listenerCount(), 0u);

    // Invoking the event goes round the button's own click handling, so only the missing listener
    // keeps the targets hidden and the preference unwritten.
    scene.button.onClick.Invoke();  // even a click raised in code
    scene.runtime.RunFrame(kFrame);
    EXPECT_FALSE(scene.first.activeSelf());
    EXPECT_FALSE(scene.second.activeSelf());
    EXPECT_FALSE(scene.runtime.prefs().HasKey("SwitcherCheats"));
}

TEST(EnableSwitcherTest, AClickFlipsTheGroupAfterItsFirstObjectAndStoresTheState) {
    SwitcherScene scene;
    scene.second.SetActive(false);  // the group follows its first object, whatever the others are
    scene.AddSwitcher(false, {&scene.first, &scene.second});
    scene.runtime.RunFrame(kFrame);
    EXPECT_TRUE(scene.first.activeSelf()) << "starting changes nothing";
    EXPECT_FALSE(scene.runtime.prefs().HasKey("SwitcherCheats"));

    // The first object is on and the second off, so the new state is off for both. Flipping each
    // object by itself would have turned the second one on.
    scene.Click();
    EXPECT_FALSE(scene.first.activeSelf());
    EXPECT_FALSE(scene.second.activeSelf());
    EXPECT_EQ(scene.runtime.prefs().GetString("SwitcherCheats"), "False");

    // Now the first object is off, so both go on and the stored text changes from "False" to
    // "True".
    scene.Click();
    EXPECT_TRUE(scene.first.activeSelf());
    EXPECT_TRUE(scene.second.activeSelf());
    EXPECT_EQ(scene.runtime.prefs().GetString("SwitcherCheats"), "True");
}

TEST(EnableSwitcherTest, ASwitcherWithoutTargetsOrGoneStopsListening) {
    SwitcherScene scene;
    scene.AddSwitcher(false, {});
    scene.runtime.RunFrame(kFrame);
    // An empty list leaves no listener behind after the first frame, so the click below has
    // nothing to reach and stores no state.
    EXPECT_EQ(scene.button.onClick.listenerCount(), 0u);
    scene.Click();
    EXPECT_FALSE(scene.runtime.prefs().HasKey("SwitcherCheats"));

    // The empty switcher is still on the same object but does not listen, so the count of one
    // below belongs to this new switcher alone.
    auto& other = scene.AddSwitcher(false, {&scene.first});
    scene.runtime.RunFrame(kFrame);
    EXPECT_EQ(scene.button.onClick.listenerCount(), 1u);
    scene.runtime.Destroy(other);
    // The listener count is read after a frame has passed, which gives the destruction time to
    // take effect.
    scene.runtime.RunFrame(kFrame);
    EXPECT_EQ(scene.button.onClick.listenerCount(), 0u);
    scene.Click();
    EXPECT_TRUE(scene.first.activeSelf());
}

TEST(EnableSwitcherTest, AListedObjectThatIsGoneIsSkipped) {
    SwitcherScene scene;
    scene.AddSwitcher(false, {&scene.first, &scene.second});
    scene.runtime.RunFrame(kFrame);
    scene.runtime.Destroy(scene.first);
    scene.runtime.RunFrame(kFrame);

    // The second object is still on, so the state is taken from it and becomes off. Treating the
    // destroyed first entry as an inactive object would have given "True" instead.
    scene.Click();
    EXPECT_FALSE(scene.second.activeSelf());
    EXPECT_EQ(scene.runtime.prefs().GetString("SwitcherCheats"), "False");
}

// --- pulse -------------------------------------------------------------------------------------

struct PulseRange {
    // The limits start the wrong way round, far outside the scales used here, so the first sample
    // replaces both of them.
    float low = 100.f;
    float high = 0.f;
};

// Steps the frames itself and samples after each one, so the range covers only the frames it ran.
// It also checks on every sample that the three axes swell equally.
PulseRange Watch(Engine::Runtime& runtime, Engine::SceneObject& object, int frames) {
    PulseRange range;
    for (int i = 0; i < frames; ++i) {
        runtime.RunFrame(kFrame);
        const Engine::Vector3 scale = object.transform().localScale();
        EXPECT_FLOAT_EQ(scale.x, scale.y);
        EXPECT_FLOAT_EQ(scale.x, scale.z);
        range.low = std::min(range.low, scale.x);
        range.high = std::max(range.high, scale.x);
    }
    return range;
}

TEST(BumpTest, PulsesBetweenOneAndItsScaleWhileEnabled) {
    Engine::Runtime runtime;
    auto& object = MakeObject(runtime, "pulse");
    // Scale, time and ease are set before the component wakes, so the pulse that starts by itself
    // already uses them.
    runtime.SuspendAwake();
    auto& bump = object.AddComponent<Bump>();
    bump.scaleValue = 1.5f;
    bump.scaleTime = 0.5f;
    bump.ease = Tween::Ease::Linear;
    runtime.ResumeAwake();
    EXPECT_TRUE(bump.Enabled());

    // Two and a half swells: out, back, out again.
    const PulseRange range = Watch(runtime, object, 75);
    // 75 frames are 1.25 s and one swell lasts 0.5 s, so the peak falls near frame 30 and the
    // return near frame 60. A linear swell moves 0.5 / 30 = 0.017 per frame, so the tolerance of
    // 0.02 allows for missing the turning point by one frame.
    EXPECT_NEAR(range.high, 1.5f, 0.02f);
    EXPECT_NEAR(range.low, 1.f, 0.02f);
    // These bounds are much tighter than the ones above: the pulse may fall short of its ends by a
    // frame's step, but may pass them only by rounding.
    EXPECT_GE(range.low, 1.f - 1e-5f);
    EXPECT_LE(range.high, 1.5f + 1e-5f);
}

TEST(BumpTest, AStoppedPulseIsBackAtScaleOne) {
    Engine::Runtime runtime;
    auto& object = MakeObject(runtime, "pulse");
    auto& bump = object.AddComponent<Bump>();
    Frames(runtime, 20);
    // Makes sure the pulse has really left scale one; otherwise the reset checked below would
    // prove nothing.
    ASSERT_GT(object.transform().localScale().x, 1.01f);

    bump.Enabled(false);
    // The scale is checked before another frame runs, so the reset has to happen within the call
    // itself.
    EXPECT_EQ(object.transform().localScale(), Engine::Vector3(1.f));
    EXPECT_FALSE(bump.Enabled());
    EXPECT_FALSE(Tween::IsTweening(object));
    // A tween left running would move the scale again during these frames.
    Frames(runtime, 20);
    EXPECT_EQ(object.transform().localScale(), Engine::Vector3(1.f));

    bump.Enabled(true);
    Frames(runtime, 10);
    ASSERT_GT(object.transform().localScale().x, 1.f);
    bump.SetEnabled(false);  // disabling the behaviour stops the pulse as well
    EXPECT_EQ(object.transform().localScale(), Engine::Vector3(1.f));
    Frames(runtime, 10);
    EXPECT_EQ(object.transform().localScale(), Engine::Vector3(1.f));
}

TEST(BumpTest, ManualSwitchWaitsForEnabledAndRestartingKeepsOneTween) {
    Engine::Runtime runtime;
    auto& object = MakeObject(runtime, "pulse");
    runtime.SuspendAwake();
    auto& bump = object.AddComponent<Bump>();
    bump.manualSwitch = true;
    runtime.ResumeAwake();
    Frames(runtime, 20);
    EXPECT_EQ(object.transform().localScale(), Engine::Vector3(1.f));
    EXPECT_FALSE(bump.Enabled());

    bump.Enabled(true);
    bump.Enabled(true);
    // Kill returns how many tweens it ended, so a second pulse stacked on the first would give 2.
    EXPECT_EQ(Tween::Kill(object), 1) << "starting again replaces the running pulse";
}

// --- test lab ----------------------------------------------------------------------------------

TEST(TestLabDetectorTest, ThisHostIsNoTestLabAndSaysWhatItRead) {
    // Capturing starts before the first query, so the message is caught whichever of the calls
    // below writes it.
    TestSupport::LogCapture log;
    EXPECT_FALSE(Brisendo::Utils::TestLabDetector::IsRunningInTestLab());
    Brisendo::Utils::TestLabDetector::Detect();
    EXPECT_FALSE(Brisendo::Utils::TestLabDetector::IsRunningInTestLab());
    EXPECT_TRUE(log.Contains("Running in test lab = "));
}

}  // namespace
