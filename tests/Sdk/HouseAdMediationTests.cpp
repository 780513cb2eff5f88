// The house-ad SDK: loads after a delay of real time, full-screen ads with a countdown, the banner,
// the injected faults, and notifications delivered on the SDK's own thread.
#include <Engine/Runtime.h>
#include <Sdk/HouseAdMediation.h>
#include <gmock/gmock.h>

#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

using testing::ElementsAre;

constexpr float kFrame = 1.f / 60;

// The SDK in a runtime, with every notification recorded with the thread it came on.
struct HouseAds {
    // The subscriptions are made before a test can initialize the SDK or start a load, so the
    // earliest notification is recorded too.
    explicit HouseAds(const std::string& options = "") {
        Sdk::HouseAdOptions chosen;
        chosen.Apply(options);
        sdk = std::make_unique<Sdk::HouseAdMediation>(chosen);
        Listen(sdk->SdkInitialized, "initialized");
        Listen(sdk->InterstitialLoaded, "interstitial loaded");
        Listen(sdk->InterstitialLoadFailed, "interstitial load failed");
        Listen(sdk->InterstitialDisplayed, "interstitial displayed");
        Listen(sdk->InterstitialDisplayFailed, "interstitial display failed");
        Listen(sdk->InterstitialHidden, "interstitial hidden");
        Listen(sdk->RewardedAdLoaded, "rewarded loaded");
        Listen(sdk->RewardedAdLoadFailed, "rewarded load failed");
        Listen(sdk->RewardedAdDisplayed, "rewarded displayed");
        Listen(sdk->RewardedAdDisplayFailed, "rewarded display failed");
        Listen(sdk->RewardedAdHidden, "rewarded hidden");
        Listen(sdk->RewardedAdReceivedReward, "rewarded reward");
    }

    template <class... Args>
    void Listen(Sdk::SdkEvent<Args...>& event, std::string name) {
        // The handler holds its own copy of the name because it runs after Listen has returned. It
        // takes the lock because it runs on the SDK's thread, while the test reads the same list
        // through Heard.
        subscriptions.push_back(event.Subscribe([this, name](Args...) {
            std::lock_guard lock(mutex);
            heard.push_back(name);
            if (std::this_thread::get_id() == mainThread) onMainThread = true;
        }));
    }
    // Returns what was heard since the last call and empties the list, so each expectation sees
    // only new notifications. Several tests call it just to discard the load events.
    std::vector<std::string> Heard() {
        std::lock_guard lock(mutex);
        auto all = heard;
        heard.clear();
        return all;
    }
    // Adding one half rounds to the nearest whole frame: 0.4 s is 24 frames even if the float
    // division gives slightly less, where truncation alone would run 23.
    void Seconds(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i) runtime.RunFrame(kFrame);
    }

    Engine::Runtime runtime;
    std::unique_ptr<Sdk::HouseAdMediation> sdk;
    std::vector<Sdk::SdkSubscription> subscriptions;
    std::mutex mutex;
    std::vector<std::string> heard;
    std::thread::id mainThread = std::this_thread::get_id();
    bool onMainThread = false;
};

TEST(HouseAdMediation, LoadsAfterADelayOfRealTimeOrFailsAsInjected) {
    struct Case {
        const char* options;
        float notYet;
        float done;
        bool fills;
    };
    // Each case brackets the load delay. By default nothing may arrive within 0.4 s and the result
    // must be there by 0.6 s; with slow-load the bounds are 9.8 s and 10.2 s. A no-fill load is
    // held to the default bounds but ends in a failure.
    for (const Case& c : {Case{"", 0.4f, 0.2f, true}, Case{"slow-load", 9.8f, 0.4f, true},
                          Case{"no-fill", 0.4f, 0.2f, false}}) {
        HouseAds ads(c.options);
        // Scaled game time stands still from here on, so a load that finishes must be measuring
        // real time.
        ads.runtime.time().timeScale = 0.f;
        ads.sdk->SetSdkKey(std::string(86, 'k'));
        ads.sdk->InitializeSdk();
        ads.Seconds(kFrame);
        EXPECT_THAT(ads.Heard(), ElementsAre("initialized")) << c.options;
        ads.sdk->LoadRewardedAd("r");
        ads.sdk->LoadInterstitial("i");
        ads.sdk->LoadRewardedAd("r");  // a load already running is not started twice
        ads.Seconds(c.notYet);
        EXPECT_TRUE(ads.Heard().empty()) << c.options;
        ads.Seconds(c.done);
        if (c.fills) {
            EXPECT_THAT(ads.Heard(), ElementsAre("rewarded loaded", "interstitial loaded")) << c.options;
        } else {
            EXPECT_THAT(ads.Heard(), ElementsAre("rewarded load failed", "interstitial load failed"))
                << c.options;
        }
        EXPECT_EQ(ads.sdk->IsRewardedAdReady("r"), c.fills) << c.options;
        EXPECT_EQ(ads.sdk->IsInterstitialReady("i"), c.fills) << c.options;
        EXPECT_FALSE(ads.onMainThread) << "notifications come on the SDK's thread";
    }
}

TEST(HouseAdMediation, ARewardedAdCanBeClosedOnceItsCountdownIsOverAndThenRewards) {
    HouseAds ads;
    EXPECT_FALSE(ads.sdk->ShowRewardedAd("r", "EarnX3")) << "nothing loaded";
    ads.sdk->LoadRewardedAd("r");
    ads.Seconds(0.6f);
    // The load notification is dropped here so that the lists below start with the display.
    ads.Heard();
    ASSERT_TRUE(ads.sdk->ShowRewardedAd("r", "EarnX3"));
    EXPECT_FALSE(ads.sdk->IsRewardedAdReady("r")) << "a shown ad is used up";
    EXPECT_TRUE(ads.sdk->IsShowingAd());
    ads.Seconds(kFrame);
    EXPECT_THAT(ads.Heard(), ElementsAre("rewarded displayed"));
    // With the frame above, the ad has been up for about 4.02 s and must ignore the button; 1.1 s
    // later, at about 5.12 s, the same press closes it. The countdown therefore has to end between
    // the two.
    ads.Seconds(4.f);
    ads.sdk->PressClose();
    EXPECT_TRUE(ads.sdk->IsShowingAd()) << "closed during its countdown";
    ads.Seconds(1.1f);
    ads.sdk->PressClose();
    EXPECT_FALSE(ads.sdk->IsShowingAd());
    ads.Seconds(kFrame);
    // The reward has to be reported before the ad is hidden.
    EXPECT_THAT(ads.Heard(), ElementsAre("rewarded reward", "rewarded hidden"));
}

TEST(HouseAdMediation, InAutoModeAnAdClosesItselfAfterItsCountdown) {
    HouseAds ads("auto");
    ads.sdk->LoadInterstitial("i");
    ads.Seconds(0.6f);
    ads.Heard();
    ASSERT_TRUE(ads.sdk->ShowInterstitial("i", "Level_Complete"));
    // Nothing presses close in this test: the ad must still be up after 2.8 s and gone by 3.2 s.
    ads.Seconds(2.8f);
    EXPECT_TRUE(ads.sdk->IsShowingAd());
    ads.Seconds(0.4f);
    EXPECT_FALSE(ads.sdk->IsShowingAd());
    EXPECT_THAT(ads.Heard(), ElementsAre("interstitial displayed", "interstitial hidden"));
}

TEST(HouseAdMediation, AnInjectedShowFailureIsReportedWithoutAnOverlay) {
    HouseAds ads("show-failure");
    ads.sdk->LoadRewardedAd("r");
    ads.Seconds(0.6f);
    ads.Heard();
    // An injected failure differs from having nothing loaded: the call still returns true, and the
    // failure is told only by the notification.
    EXPECT_TRUE(ads.sdk->ShowRewardedAd("r", "Jump"));
    EXPECT_FALSE(ads.sdk->IsShowingAd());
    ads.Seconds(kFrame);
    EXPECT_THAT(ads.Heard(), ElementsAre("rewarded display failed"));
}

TEST(HouseAdMediation, TheBannerAppearsOnlyWhenShown) {
    HouseAds ads;
    // A request made before the banner exists is not remembered: the banner is still hidden after
    // CreateBanner and needs a second ShowBanner.
    ads.sdk->ShowBanner("b");
    EXPECT_FALSE(ads.sdk->IsBannerVisible()) << "not created yet";
    ads.sdk->CreateBanner("b", Sdk::BannerPosition::BottomCenter);
    ads.sdk->SetBannerBackgroundColor("b", {1.f, 1.f, 1.f, 1.f});
    EXPECT_FALSE(ads.sdk->IsBannerVisible());
    ads.sdk->ShowBanner("b");
    EXPECT_TRUE(ads.sdk->IsBannerVisible());
    ads.sdk->HideBanner("other");
    EXPECT_TRUE(ads.sdk->IsBannerVisible());
    ads.sdk->HideBanner("b");
    EXPECT_FALSE(ads.sdk->IsBannerVisible());
}

TEST(HouseAdOptions, AnUnknownWordIsRefusedByName) {
    Sdk::HouseAdOptions options;
    options.Apply("auto,no-fill");
    EXPECT_TRUE(options.autoClose);
    EXPECT_TRUE(options.noFill);
    EXPECT_FALSE(options.showFailure);
    try {
        // The first word is valid, so the error must quote the one at fault and not the whole
        // list.
        options.Apply("slow-load,nofill");
        ADD_FAILURE() << "accepted";
    } catch (const std::invalid_argument& error) {
        EXPECT_THAT(error.what(), testing::HasSubstr("\"nofill\""));
    }
}

}  // namespace
