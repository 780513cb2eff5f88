/*
 * Drives small UI components in a simulated runtime: a count badge, a button that takes one click,
 * a hint button, a pop-up that follows a world object and a button that opens windows. Every test
 * builds its own world, calls the component or taps the screen, then steps frames and checks
 * scale, active flags and counters. Tweens advance as frames run, so a check made right after a
 * call sees the state that call left behind, and a check after Frames sees the animation part way
 * or finished.
 */
#include <Brisendo.Ui/FollowingPopUp.h>
#include <Brisendo.Ui/NotificationIcon.h>
#include <Brisendo.Ui/OneClickButton.h>
#include <Brisendo.Ui/SmartHintButton.h>
#include <Brisendo.Ui/WindowOpener.h>
#include <Engine/Camera.h>
#include <Engine/Ui/Text.h>
#include <Tween/Tween.h>
#include <gtest/gtest.h>

#include <optional>

#include "UiWorld.h"

namespace UiTests {

// Something in the game world that a pop-up follows; it can stop having a place to follow.
class Beacon final : public Engine::Behaviour, public IFolowee {
public:
    // An empty optional means there is nowhere to stand. The beacon starts that way, so a test
    // sets the anchor before it hands the beacon to a pop-up that should stay open.
    std::optional<Engine::Vector3> Anchor() const override { return anchor; }
    std::optional<Engine::Vector3> anchor;
};
class BeaconPopUp final : public FollowingPopUp<Beacon> {
public:
    // Counts how often Init gets as far as this hook: once with a beacon to follow, not at all
    // with null.
    void InitInternal() override { ++inits; }
    int inits = 0;
};
class OpenedByButton final : public Window {};

namespace {

TEST(NotificationIcon, ShowsTheSumPopsOnceAndShrinksAwayAtZero) {
    UiWorld ui;
    auto& badge = ui.runtime.scenes().persistentScene().CreateObject("Badge");
    // Starts inactive, so the first non-zero count has to switch it on.
    badge.SetActive(false);
    auto& label = badge.CreateChild("Count").AddComponent<Engine::Text>();
    auto& icon = badge.AddComponent<NotificationIcon>();

    icon.Set("a", 2);
    EXPECT_TRUE(badge.activeSelf());
    EXPECT_FLOAT_EQ(badge.transform().localScale().x, 0.f);
    // Counts are kept per key and added up: 2 under "a" and 3 under "b" show 5.
    icon.Set("b", 3);
    EXPECT_EQ(label.text(), "5");
    // At 1/60 s a step this runs 18 frames, enough for the pop to reach full size.
    ui.Frames(0.3f);
    EXPECT_FLOAT_EQ(badge.transform().localScale().x, 1.f);

    icon.Set("a", 0);
    EXPECT_EQ(label.text(), "3");
    EXPECT_FALSE(Tween::IsTweening(badge)) << "no new pop";
    EXPECT_TRUE(icon.IsShown());

    // The sum is now 0: IsShown turns false at once, while the shrinking still has to play.
    icon.Set("b", 0);
    EXPECT_FALSE(icon.IsShown());
    EXPECT_TRUE(Tween::IsTweening(badge));
    ui.Frames(0.3f);
    EXPECT_FLOAT_EQ(badge.transform().localScale().x, 0.f);
    // Shrinking ends at scale 0 with the object still active; QuickHide below is what deactivates
    // it, without waiting for a frame.
    EXPECT_TRUE(badge.activeSelf());
    EXPECT_EQ(icon.Value(), 0);

    icon.SetValue(4);
    icon.QuickHide();
    EXPECT_FALSE(badge.activeSelf());
    EXPECT_FALSE(icon.IsShown());
}

TEST(OneClickButton, TakesOnlyItsFirstClickUntilReset) {
    UiWorld ui;
    auto& object = ui.Stretched(*ui.windows, "Collect");
    object.AddComponent<Engine::Image>();
    auto& button = object.AddComponent<OneClickButton>();
    int clicks = 0;
    button.onClick.AddListener([&] { ++clicks; });

    // Of the next three taps the first meets a disabled button, the second is counted and the
    // third is swallowed, which leaves one click.
    button.SetInteractable(false);
    ui.Tap({500.f, 1000.f});
    button.SetInteractable(true);
    ui.Tap({500.f, 1000.f});
    ui.Tap({500.f, 1000.f});
    EXPECT_EQ(clicks, 1) << "a click it could not take does not use up its one click";
    button.ResetButton();
    ui.Tap({500.f, 1000.f});
    EXPECT_EQ(clicks, 2);
}

class CountingHint final : public SmartHintButton {
public:
    void OnClick() override {}
    void Subscribe() override { ++subscribed; }
    void Init() override { ++inits; }
    void Unsubscribe() override { ++unsubscribed; }
    int subscribed = 0;
    int inits = 0;
    int unsubscribed = 0;
};

TEST(SmartHintButton, ShowingTwicePopsOnceAndHidingAHiddenHintDoesNothing) {
    UiWorld ui;
    auto& object = ui.runtime.scenes().persistentScene().CreateObject("Upgrade");
    auto& hint = object.CreateChild("Hint");
    hint.SetActive(false);
    auto& button = object.AddComponent<CountingHint>();
    button.hintObject = hint;
    ui.Frame();
    EXPECT_EQ(button.subscribed, 1);

    // The hint is already inactive, so hiding must not start a shrink tween.
    button.TryHide();
    EXPECT_FALSE(hint.activeSelf());
    EXPECT_FALSE(Tween::IsTweening(hint));

    button.TryShow();
    EXPECT_TRUE(hint.activeSelf());
    EXPECT_FLOAT_EQ(hint.transform().localScale().x, 0.f);
    ui.Frames(0.05f);
    // Taken part way through the pop. A pop restarted by the second TryShow would be back near 0
    // one frame later, below this value.
    const float growing = hint.transform().localScale().x;
    button.TryShow();
    EXPECT_EQ(button.inits, 2);
    ui.Frame();
    EXPECT_GT(hint.transform().localScale().x, growing) << "the pop goes on, it does not start over";
    ui.Frames(0.2f);
    EXPECT_FLOAT_EQ(hint.transform().localScale().x, 1.f);

    // IsActive is false immediately; the hint object itself stays active until the shrink is over,
    // and its scale is then put back to 1.
    button.TryHide();
    EXPECT_FALSE(button.IsActive());
    ui.Frames(0.2f);
    EXPECT_FALSE(hint.activeSelf());
    EXPECT_FLOAT_EQ(hint.transform().localScale().x, 1.f);

    Engine::Destroy(object);
    ui.Frame();
}

TEST(SmartHintButton, ShowingWhileItShrinksPunchesTheHintInsteadOfPoppingIt) {
    UiWorld ui;
    auto& object = ui.runtime.scenes().persistentScene().CreateObject("Upgrade");
    auto& hint = object.CreateChild("Hint");
    auto& button = object.AddComponent<CountingHint>();
    button.hintObject = hint;
    button.TryShow();
    ui.Frames(0.2f);
    button.TryHide();
    // Long enough to be inside the shrink but not at its end, so TryShow meets a half-shrunk hint
    // and sets it to full scale at once instead of starting from 0.
    ui.Frames(0.05f);
    button.TryShow();
    EXPECT_FLOAT_EQ(hint.transform().localScale().x, 1.f);
    // Far longer than a shrink takes, so one still running would have deactivated the hint by now.
    ui.Frames(0.6f);
    EXPECT_TRUE(hint.activeSelf()) << "the shrink was stopped, so the hint stays";
    EXPECT_FLOAT_EQ(hint.transform().localScale().x, 1.f);
}

// Adds what a following pop-up needs: a tagged camera ten units in front of the origin, a beacon
// without an anchor, and the pop-up's template. The scene owns the beacon; the pointer is good
// while the runtime lives.
struct FollowWorld : UiWorld {
    FollowWorld() {
        auto& cameraObject = runtime.scenes().persistentScene().CreateObject("Camera");
        cameraObject.SetTag("MainCamera");
        cameraObject.transform().SetPosition({0.f, 0.f, -10.f});
        cameraObject.AddComponent<Engine::Camera>();
        beacon = &runtime.scenes().persistentScene().CreateObject("Beacon").AddComponent<Beacon>();
        RegisterWindow<BeaconPopUp>("BeaconPopUp", Engine::TemplateMetadata{true, false});
    }
    Beacon* beacon;
};

TEST(FollowingPopUp, StandsOverItsAnchorAndClosesInTheFrameTheAnchorDisappears) {
    FollowWorld ui;
    ui.beacon->anchor = Engine::Vector3(0.f, 0.f, 0.f);  // straight ahead: the screen's centre
    auto* popUp = ui.builder().CreateWindow<BeaconPopUp>(UiRootType::Local);
    popUp->Init(ui.beacon);
    EXPECT_EQ(popUp->inits, 1);
    // The origin projects to pixel (500, 1000), the middle of the screen, which is (0, 0) in the
    // stretched container.
    EXPECT_NEAR(popUp->transform().localPosition().x, 0.f, 1e-3f);
    EXPECT_NEAR(popUp->transform().localPosition().y, 0.f, 1e-3f);
    ui.Frame();
    EXPECT_FALSE(popUp->IsClosing());

    // The handle turns false when the pop-up is destroyed, so the raw pointer need not be touched
    // after the next frame.
    Engine::Ref<BeaconPopUp> handle(popUp);
    ui.beacon->anchor.reset();
    ui.Frame();
    EXPECT_FALSE(handle) << "closed and destroyed within the frame";
}

TEST(FollowingPopUp, WithNothingToFollowItClosesAtOnce) {
    FollowWorld ui;
    auto* popUp = ui.builder().CreateWindow<BeaconPopUp>(UiRootType::Local);
    // Closing begins inside Init, before the InitInternal hook. No frame has run since, so the
    // pointer can still be read.
    popUp->Init(nullptr);
    EXPECT_TRUE(popUp->IsClosing());
    EXPECT_EQ(popUp->inits, 0);
    EXPECT_FALSE(popUp->IsBlockingDrag());
}

TEST(WindowOpener, EachClickOfItsButtonOpensAWindow) {
    UiWorld ui;
    ui.RegisterWindow<OpenedByButton>("OpenedByButton", Engine::TemplateMetadata{true, false});
    auto& object = UiWorld::Stretched(*ui.windows, "Open");
    object.AddComponent<Engine::Image>();
    object.AddComponent<Engine::Button>();
    object.AddComponent<WindowOpener<OpenedByButton>>();
    ui.Frame();
    // The first window covers x 300 to 700 and y 850 to 1150, so (100, 100) still hits the
    // stretched button on the second tap.
    ui.Tap({100.f, 100.f});
    ui.Tap({100.f, 100.f});
    EXPECT_EQ(ui.builder().CurrentWindows().size(), 2u);
}

}  // namespace
}  // namespace UiTests
