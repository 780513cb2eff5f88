// The debug stand-in provider: its delayed readiness, its countdown window and its banner panel.
#include <Brisendo.Advertising/FakeAds.h>
#include <Engine/Ui/Text.h>
#include <gmock/gmock.h>

#include <optional>

#include "../Brisendo.Ui/UiWorld.h"
#include "AdvertisingTestSupport.h"

namespace AdvertisingTests {
namespace {

using Brisendo::Advertising::FakeAdProvider;
using Brisendo::Advertising::FakeAdWindow;

// A UI world with the fake provider and a FakeAdWindow template holding its two texts and the node
// shown for rewarded ads.
struct FakeAds : UiTests::UiWorld {
    // Binding and template registration both come before the provider is resolved, so an ad asked
    // for later finds a window to open.
    FakeAds() {
        binder.Bind<IAdProvider>().To<FakeAdProvider>().ToSingleton();
        // The callback gives each window its own child nodes and stores pointers to them in the
        // window, where the tests read the texts back.
        RegisterWindow<FakeAdWindow>(
            "FakeAdWindow", {}, [](Engine::SceneObject& object, FakeAdWindow& window) {
                window.timer = &object.CreateChild("Timer").AddComponent<Engine::Text>();
                window.placement = &object.CreateChild("Placement").AddComponent<Engine::Text>();
                window.enableWhenRewarded = &object.CreateChild("Reward");
            });
        provider = binder.GetInstance<IAdProvider>();
    }
    // The result can be null while no window is open, so the countdown test asserts on it before
    // using it.
    FakeAdWindow* OpenWindow() {
        auto* window = runtime.FindObjectOfType<FakeAdWindow>();
        return window;
    }
    // Bridges the provider's task to a plain variable: the optional stays empty until the ad's
    // task completes, so an empty value means the ad is still open. The result is taken by
    // reference and must outlive the coroutine.
    static AsyncTools::Task<void> Ask(AsyncTools::Task<AdWatchResult> ad,
                                      std::optional<AdWatchResult>& result) {
        result = co_await ad;
    }
    std::shared_ptr<IAdProvider> provider;
};

TEST(FakeAdProvider, IsReadyFourSecondsOfRealTimeAfterItsStart) {
    FakeAds world;
    // With the time scale at zero, scaled time stands still, so the provider can only become ready
    // here if its delay counts unscaled time.
    world.runtime.time().timeScale = 0.f;
    world.provider->Start();
    // The two waits straddle the limit: 3.9 seconds is just short of four, and the further 0.2
    // makes 4.1.
    world.Frames(3.9f);
    EXPECT_FALSE(world.provider->HasRewardedVideos());
    EXPECT_FALSE(world.provider->HasInterstitialAndNotCapped("Level_Complete"));
    world.Frames(0.2f);
    EXPECT_TRUE(world.provider->HasRewardedVideos());
    EXPECT_TRUE(world.provider->HasInterstitialVideos());
    EXPECT_TRUE(world.provider->HasRewardedVideoAndNotCapped("Jump"));
    EXPECT_TRUE(world.provider->HasInterstitialAndNotCapped("Level_Complete"));
}

TEST(FakeAdWindow, ClosesAsWatchedOnlyAfterItsCountdownAndAsClosedWhenCancelled) {
    struct Case {
        bool rewarded;
        float tooEarly;
        float closable;
        const char* firstText;
    };
    for (const Case& c : {Case{false, 0.5f, 1.1f, "1 seconds"}, Case{true, 29.f, 30.1f, "30 seconds"}}) {
        FakeAds world;
        std::optional<AdWatchResult> result;
        // The task is declared after the optional it writes to, so it is destroyed before it.
        auto asking = FakeAds::Ask(c.rewarded ? world.provider->ShowRewardedAd("EarnX3")
                                              : world.provider->ShowInterstitialAd("Level_Complete"),
                                   result);
        world.Frame();
        auto* window = world.OpenWindow();
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->placement->text(), c.rewarded ? "EarnX3" : "Level_Complete");
        EXPECT_EQ(window->enableWhenRewarded->activeSelf(), c.rewarded);
        EXPECT_EQ(window->timer->text(), c.firstText);

        world.Frames(c.tooEarly);
        // This early attempt must leave the window usable as well as the result empty, because the
        // same window is closed again below.
        window->TryClose();
        EXPECT_FALSE(result) << "closed before its countdown";
        // The extra second gives slack past the limit: the interstitial has then waited 0.5 + 1.6
        // = 2.1 seconds and the rewarded ad 29 + 2.1 = 31.1.
        world.Frames(c.closable - c.tooEarly + 1.f);
        EXPECT_EQ(window->timer->text(), "Close");
        window->TryClose();
        EXPECT_EQ(result, AdWatchResult::Watched);
    }
    // A fresh world shows that cancelling needs no countdown: one frame has passed of the rewarded
    // ad's thirty seconds, and the result is there at once.
    FakeAds world;
    std::optional<AdWatchResult> cancelled;
    auto asking = FakeAds::Ask(world.provider->ShowRewardedAd("Jump"), cancelled);
    world.Frame();
    world.OpenWindow()->Cancel();
    EXPECT_EQ(cancelled, AdWatchResult::Closed);
}

// A 320 x 50 point banner in canvas units: 420 dpi on a 1000 pixel wide screen under a canvas scaled
// by 2 (500 units wide) is 320 * 420 / 163 / 2 units wide. Its image is gone, so showing it shows nothing.
TEST(FakeBannerPanel, TakesABannersSizeInCanvasUnitsAndShowsNothing) {
    FakeAds world;
    // Density and scale factor are set before the panel exists, so its first frame already sizes
    // it with them.
    world.runtime.screen().dpi = 420.f;
    world.runtime.FindObjectOfType<Engine::Canvas>()->SetScaleFactor(2.f);
    auto& object = world.windows->CreateChild("Banner");
    object.AddComponent<Engine::Image>();
    auto& panel = object.AddComponent<Brisendo::Advertising::FakeBannerPanel>();
    world.Frame();
    EXPECT_FALSE(panel.image);
    EXPECT_EQ(object.GetComponent<Engine::Image>(), nullptr);
    const Engine::Vector2 size = Engine::RectTransform::Of(object).sizeDelta();
    // The width comes to about 412.27 units and the height to about 64.42.
    EXPECT_NEAR(size.x, 320.f * 420.f / 163.f / 2.f, 1e-3f);
    EXPECT_NEAR(size.y, 50.f * 420.f / 163.f / 2.f, 1e-3f);
    // Showing and hiding go through the provider, and the frame after them would reveal an image
    // that had been put back.
    world.provider->ShowBanner();
    world.provider->HideBanner();
    world.Frame();
    EXPECT_EQ(object.GetComponent<Engine::Image>(), nullptr);
}

}  // namespace
}  // namespace AdvertisingTests
