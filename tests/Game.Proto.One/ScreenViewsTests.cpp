/*
 * Runs the sliding panel button, the safe area scaler and the banner loader in a simulated engine
 * and checks what they do to a small scene. ScreenViews holds the engine and the injection binder,
 * publishes the binder as the context and loads a scene that a callback builds. SlidingPanel and
 * SafeArea derive from it and add the objects their tests need. Time moves on when a test runs
 * frames, so every wait is a number of fixed steps and not wall-clock time. Bindings have to be
 * made before the scene is loaded, because the views start during the load.
 */
#include <AsyncTools/Task.h>
#include <Brisendo.Advertising/AdInterfaces.h>
#include <Brisendo.Advertising/NeverAvailableAdProvider.h>
#include <Engine/Runtime.h>
#include <Engine/Scene.h>
#include <Engine/SceneObject.h>
#include <Engine/Ui/Button.h>
#include <Engine/Ui/RectTransform.h>
#include <Game.Proto.One/BannerLoader.h>
#include <Game.Proto.One/SafeAreaScaler.h>
#include <Game.Proto.One/SlideButton.h>
#include <Inject/Context.h>
#include <Inject/InjectionBinder.h>
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <stdexcept>

namespace {

using Game::Proto::One::BannerLoader;
using Game::Proto::One::SafeAreaScaler;
using Game::Proto::One::SimDevice;
using Game::Proto::One::SlideButton;
using Game::Proto::One::SlideType;

struct ScreenViews : ::testing::Test {
    Engine::Runtime runtime;
    Inject::InjectionBinder binder;

    ScreenViews() { Inject::Context::Publish(binder); }
    // The body runs before the members are destroyed, so the context is cleared while the binder
    // still exists. The binder then goes before the runtime, in reverse order of declaration.
    ~ScreenViews() override { Inject::Context::Clear(); }

    // Registers the builder under one fixed name, then runs frames until the asynchronous load
    // reports that it is done, ten at the most. The builder runs within this call, which is why
    // callers can capture their locals by reference.
    Engine::Scene& Load(std::function<void(Engine::Scene&)> build) {
        runtime.scenes().Register("Views", std::move(build));
        auto loading = runtime.scenes().LoadSceneAsync("Views");
        for (int i = 0; i < 10 && !loading->isDone(); ++i) Frame();
        Engine::Scene* scene = runtime.scenes().GetSceneByName("Views");
        // Ends the test with a reported exception, where returning a reference through a null
        // pointer would be undefined behaviour.
        if (scene == nullptr) throw std::runtime_error("the scene did not load");
        // One extra frame, so that views doing their first work just after the load have done it
        // before the test looks.
        Frame();
        return *scene;
    }
    // Passes the fixed step as the elapsed time whatever timeScale is, so a paused game still gets
    // frames of the normal length.
    void Frame() { runtime.RunFrame(runtime.time().fixedDeltaTime); }
    void Seconds(float seconds) {
        // The small tolerance absorbs the rounding of the repeated addition. With a step of 0.02,
        // for example, 0.5 s should take 25 frames; a sum that ends just under 0.5 would otherwise
        // add a 26th.
        for (float t = 0.f; t < seconds - 1e-4f; t += runtime.time().fixedDeltaTime) Frame();
    }
};

// A settings panel that slides in along x from -300 (hidden) to 0 (shown) in 0.5 s and stays 2 s.
struct SlidingPanel : ScreenViews {
    // Build fills these three in. The scene owns the objects, so the pointers are good only as
    // long as those objects live.
    SlideButton* slider = nullptr;
    Engine::RectTransform* panel = nullptr;
    Engine::Button* button = nullptr;

    // Puts the panel and the button side by side under one root, so destroying the button's object
    // leaves the panel in place. The panel starts at rest at the end of the slide that matches the
    // hidden flag.
    void Build(bool hidden, SlideType type = SlideType::Horizontal) {
        Load([&](Engine::Scene& s) {
            Engine::SceneObject& root = s.CreateObject("Settings");
            Engine::RectTransform::Of(root);
            panel = &Engine::RectTransform::Of(root.CreateChild("Panel"));
            const float at = hidden ? -300.f : 0.f;
            // The axis that does not slide gets 7, a value the slide itself has no use for, so a
            // test can see whether that axis was touched.
            panel->SetAnchoredPosition(type == SlideType::Horizontal ? Engine::Vector2{at, 7.f} : Engine::Vector2{7.f, at});
            Engine::SceneObject& toggle = root.CreateChild("Gear");
            button = &toggle.AddComponent<Engine::Button>();
            slider = &toggle.AddComponent<SlideButton>();
            slider->moveGroup = panel;
            // The flag has to agree with the position set above: -300 is startPosition and goes
            // with hidden, 0 is targetPosition and goes with shown.
            slider->isHidden = hidden;
            slider->slideType = type;
            slider->startPosition = -300.f;
            slider->targetPosition = 0.f;
            slider->moveTime = 0.5f;
            slider->showTime = 2.f;
        });
    }
    float X() const { return panel->anchoredPosition().x; }
    float Y() const { return panel->anchoredPosition().y; }
};

TEST_F(SlidingPanel, AShownPanelHidesByItselfInRealTimeEvenWhileTheGameIsPaused) {
    Build(false);
    runtime.time().timeScale = 0.f;
    // The panel is due to leave after moveTime + showTime = 0.5 + 2 = 2.5 s. Looking at 2.4 s and
    // again at 2.6 s leaves a margin for the frames already spent in Load.
    Seconds(2.4f);
    EXPECT_FLOAT_EQ(X(), 0.f) << "it stays shown for moveTime + showTime";
    EXPECT_FALSE(slider->isMoving());
    Seconds(0.2f);
    EXPECT_TRUE(slider->isMoving()) << "then it slides away, though no game time passes";
    // The flag changes when the slide begins, not when it ends, so it says where the panel is
    // heading.
    EXPECT_TRUE(slider->isHidden);
    // About 0.1 s of the 0.5 s slide has passed, a fifth. OutCubic gives 1 - 0.8^3 = 0.488, so x
    // is near -146; a linear slide would be near -60 and fail here.
    EXPECT_LT(X(), -100.f) << "OutCubic covers most of the way early";
    // Brings the total to 3.1 s, past the end of the slide at 2.5 + 0.5 = 3 s.
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(X(), -300.f);
    EXPECT_FLOAT_EQ(panel->anchoredPosition().y, 7.f) << "the other axis stays";
    EXPECT_FALSE(slider->isMoving());
    Seconds(5.f);
    EXPECT_FLOAT_EQ(X(), -300.f) << "a hidden panel stays hidden";
}

TEST_F(SlidingPanel, ClicksDuringASlideAreIgnoredAndAClickOnAShownPanelHidesItForGood) {
    Build(true, SlideType::Vertical);
    // Invoking the event stands for a click. The state changes within the call, before a frame has
    // run.
    button->onClick.Invoke();
    EXPECT_TRUE(slider->isMoving());
    EXPECT_FALSE(slider->isHidden);
    Frame();
    button->onClick.Invoke();  // mid-slide: ignored
    EXPECT_FALSE(slider->isHidden);
    // Together with the single frame above this covers the whole moveTime of 0.5 s.
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(Y(), 0.f) << "shown, along y";
    EXPECT_FLOAT_EQ(panel->anchoredPosition().x, 7.f);
    EXPECT_FALSE(slider->isMoving());
    EXPECT_TRUE(slider->hideTween().IsActive()) << "a shown panel waits to hide itself";

    // Half of the 2 s showTime, so the automatic hide is still pending when the click comes.
    Seconds(1.f);
    button->onClick.Invoke();  // before the auto-hide: hides now and cancels it
    EXPECT_TRUE(slider->isHidden);
    EXPECT_FALSE(slider->hideTween().IsActive());
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(Y(), -300.f);
    // Longer than showTime. A hide timer that had survived the click would have fired by now and
    // toggled the hidden panel back into view.
    Seconds(3.f);
    EXPECT_TRUE(slider->isHidden) << "the cancelled auto-hide never toggles it back";
    EXPECT_FLOAT_EQ(Y(), -300.f);
}

TEST_F(SlidingPanel, ThePanelsTweensEndWithTheButton) {
    Build(false);
    button->onClick.Invoke();
    ASSERT_TRUE(slider->isMoving());
    // The raw pointer dangles after the destruction, so the test keeps an engine reference, which
    // turns false once its target is gone.
    const Engine::Ref<SlideButton> gone = slider;
    // Destroys the button's object in the middle of the slide. The panel belongs to a sibling
    // object, so X() can still be read afterwards.
    runtime.Destroy(slider->sceneObject());
    Frame();
    EXPECT_FALSE(gone);
    EXPECT_FLOAT_EQ(X(), -300.f) << "the slide jumps to its end, not left half-way";
    Seconds(3.f);  // neither the slide's end nor an auto-hide may reach the destroyed view
    EXPECT_FLOAT_EQ(X(), -300.f);
}

// Checks the crop as a plain function, without a scene. An inset of 100 gives a rectangle from 100
// to 1800; cropping moves its lower edge to 40, so its height has to grow from 1700 to 1760 for
// the top to stay at 1800.
TEST(SafeAreaCrop, TheBottomInsetKeepsAtMostFortyPixelsAndTheTopEdgeStays) {
    struct Case {
        float bottom;
        float keptBottom;
    };
    // Above the limit, exactly at it, below it, and no inset at all.
    const Case cases[] = {{100.f, 40.f}, {40.f, 40.f}, {20.f, 20.f}, {0.f, 0.f}};
    for (const Case& c : cases) {
        // The height shrinks as the inset grows, which puts the top edge at 1800 in every case.
        const Engine::Rect safe{30.f, c.bottom, 1020.f, 1800.f - c.bottom};
        const Engine::Rect cropped = SafeAreaScaler::Crop(safe);
        EXPECT_FLOAT_EQ(cropped.y, c.keptBottom) << "bottom inset " << c.bottom;
        EXPECT_FLOAT_EQ(cropped.yMax(), safe.yMax()) << "the top edge stays";
        EXPECT_FLOAT_EQ(cropped.x, safe.x);
        EXPECT_FLOAT_EQ(cropped.width, safe.width);
    }
}

struct SafeArea : ScreenViews {
    Engine::Scene* scene = nullptr;
    // Starts with an empty scene, so a test can set the screen before a scaler exists to read it.
    SafeArea() { scene = &Load([](Engine::Scene&) {}); }

    // A stretched panel with a scaler, woken (and so fitted) once its device is set.
    Engine::RectTransform& Fit(SimDevice device = SimDevice::None) {
        // Holds back waking until ResumeAwake; otherwise the scaler could wake inside
        // AddComponent, before simulateDevice is assigned.
        runtime.SuspendAwake();
        Engine::SceneObject& object = scene->CreateObject("Safe Area");
        auto& rect = Engine::RectTransform::Of(object);
        // Full stretch is the known starting layout. The test with a non-finite area relies on
        // finding exactly these anchors again.
        rect.SetAnchors({0.f, 0.f}, {1.f, 1.f});
        object.AddComponent<SafeAreaScaler>().simulateDevice = device;
        runtime.ResumeAwake();
        return rect;
    }
};

TEST_F(SafeArea, ThePanelsAnchorsFollowTheCroppedSafeArea) {
    runtime.screen().SetSize(1000, 2000);
    runtime.screen().safeArea = {50.f, 100.f, 900.f, 1800.f};  // a notch above, a 100 px strip below
    Engine::RectTransform& rect = Fit();
    // Anchors are fractions of the screen: left 50 / 1000, bottom 40 / 2000 after the crop from
    // 100, right (50 + 900) / 1000 and top (100 + 1800) / 2000.
    EXPECT_FLOAT_EQ(rect.anchorMin().x, 0.05f);
    EXPECT_FLOAT_EQ(rect.anchorMin().y, 0.02f);
    EXPECT_FLOAT_EQ(rect.anchorMax().x, 0.95f);
    EXPECT_FLOAT_EQ(rect.anchorMax().y, 0.95f);

    // Later changes of the safe area are not followed.
    runtime.screen().safeArea = {0.f, 0.f, 1000.f, 2000.f};
    Frame();
    EXPECT_FLOAT_EQ(rect.anchorMin().x, 0.05f);
}

TEST_F(SafeArea, TheImitatedIPhoneXAppliesOnlyInAnEditor) {
    runtime.screen().SetSize(1125, 2436);
    EXPECT_FLOAT_EQ(Fit(SimDevice::IPhoneX).anchorMin().y, 0.f)
        << "outside an editor the screen's own safe area counts";

    // Set between two fits. Every call to Fit makes a new panel, so the earlier one has no
    // influence on the checks that follow.
    runtime.application().isEditor = true;
    EXPECT_FLOAT_EQ(Fit(SimDevice::None).anchorMin().y, 0.f) << "no device to imitate";
    // The iPhone X keeps 102 px below and 2202 px of height; the strip below is cropped to 40 px.
    Engine::RectTransform& phone = Fit(SimDevice::IPhoneX);
    EXPECT_NEAR(phone.anchorMin().y, 40.f / 2436.f, 1e-6f);
    // The top comes from the uncropped area: (102 + 2202) / 2436 is about 0.946. Cropping lowers
    // the bottom edge and leaves this one alone.
    EXPECT_NEAR(phone.anchorMax().y, (102.f + 2202.f) / 2436.f, 1e-4f);
    EXPECT_FLOAT_EQ(phone.anchorMin().x, 0.f);
    EXPECT_FLOAT_EQ(phone.anchorMax().x, 1.f);
}

// One NaN in y would spread into the anchors through the division by the screen size, so the
// scaler has to leave the panel alone.
TEST_F(SafeArea, ANonFiniteSafeAreaLeavesTheLayoutAsItWas) {
    runtime.screen().SetSize(1000, 2000);
    runtime.screen().safeArea = {0.f, std::numeric_limits<float>::quiet_NaN(), 1000.f, 2000.f};
    Engine::RectTransform& rect = Fit();
    EXPECT_EQ(rect.anchorMin(), (Engine::Vector2{0.f, 0.f}));
    EXPECT_EQ(rect.anchorMax(), (Engine::Vector2{1.f, 1.f}));
}

// Counts banner requests; everything else is the provider of a build without ads.
class BannerCounter final : public Brisendo::Advertising::IAdProvider {
public:
    int shown = 0;
    int hidden = 0;
    void Start() override {}
    bool HasRewardedVideos() override { return false; }
    bool HasInterstitialVideos() override { return false; }
    bool HasRewardedVideoAndNotCapped(const Brisendo::Advertising::Placement&) override { return false; }
    bool HasInterstitialAndNotCapped(const Brisendo::Advertising::Placement&) override { return false; }
    // The events belong to none_, so the references returned here are valid for as long as this
    // counter lives.
    Brisendo::Advertising::AdAvailabilityChanged& RewardedAdAvailabilityChanged() override {
        return none_.RewardedAdAvailabilityChanged();
    }
    Brisendo::Advertising::AdAvailabilityChanged& InterstitialAdAvailabilityChanged() override {
        return none_.InterstitialAdAvailabilityChanged();
    }
    AsyncTools::Task<Brisendo::Advertising::AdWatchResult> ShowInterstitialAd(Brisendo::Advertising::Placement p) override {
        return none_.ShowInterstitialAd(std::move(p));
    }
    AsyncTools::Task<Brisendo::Advertising::AdWatchResult> ShowRewardedAd(Brisendo::Advertising::Placement p) override {
        return none_.ShowRewardedAd(std::move(p));
    }
    void ShowBanner() override { ++shown; }
    void HideBanner() override { ++hidden; }

private:
    Brisendo::Advertising::NeverAvailableAdProvider none_;
};

TEST_F(ScreenViews, TheBannerIsAskedForOnceWhenTheSceneStarts) {
    auto provider = std::make_shared<BannerCounter>();
    // Has to come before Load, since the request is expected to have reached the provider by the
    // time Load returns.
    binder.Bind<Brisendo::Advertising::IAdProvider>().ToValue(provider);
    Load([](Engine::Scene& s) { s.CreateObject("BannerLoader").AddComponent<BannerLoader>(); });
    EXPECT_EQ(provider->shown, 1);
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_EQ(provider->shown, 1) << "asked once, not every frame";
    EXPECT_EQ(provider->hidden, 0);
}

}  // namespace
