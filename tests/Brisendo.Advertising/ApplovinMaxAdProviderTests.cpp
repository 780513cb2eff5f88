// The MAX provider over a scripted SDK: what it asks of the SDK, and how the SDK's notifications
// become ad results and availability events on the main thread.
#include <AsyncTools/AsyncTools.h>
#include <Brisendo.Advertising/ApplovinMaxAdProvider.h>
#include <Brisendo.Advertising/ApplovinMaxSettings.h>
#include <Engine/Runtime.h>
#include <TestSupport/LogCapture.h>
#include <gmock/gmock.h>

#include <optional>
#include <thread>

#include "AdvertisingTestSupport.h"
#include "MediationSdkDouble.h"

namespace AdvertisingTests {
namespace {

using testing::ElementsAre;

// As long as the key that Parse() accepts in the settings test below. The fixture fills the
// settings directly, so this value does not go through Parse().
const std::string kKey(86, 'k');
// The three ids differ, so the recorded calls show which format each one was for.
constexpr const char* kInterstitial = "00000000000000a1";
constexpr const char* kBanner = "00000000000000b2";
constexpr const char* kRewarded = "00000000000000c3";

// One provider made by injection over the scripted SDK, started and (unless told) initialised.
struct MaxProvider {
    explicit MaxProvider(bool initialise = true) {
        // Runs before the provider exists, and the destructor's Shutdown() pairs with it. The
        // members, the provider among them, are destroyed after that Shutdown().
        AsyncTools::Initialize();
        binder.Bind<Sdk::IAdMediationSdk>().ToValue(sdk);
        binder.Bind<Brisendo::Advertising::ApplovinMaxSettings>().ToValue(
            std::make_shared<Brisendo::Advertising::ApplovinMaxSettings>(
                Brisendo::Advertising::ApplovinMaxSettings{kKey, kInterstitial, kBanner, kRewarded}));
        binder.Bind<IAdProvider>().To<Brisendo::Advertising::ApplovinMaxAdProvider>();
        provider = binder.GetInstance<IAdProvider>();
        // Subscribed before Start(), so availability events raised while starting or loading are
        // recorded too.
        rewardedEvents = provider->RewardedAdAvailabilityChanged().Subscribe([this](bool available) {
            availability.push_back(std::string("rewarded ") + (available ? "true" : "false"));
        });
        provider->Start();
        if (initialise) {
            sdk->SdkInitialized.Raise("SdkInitialized");
            // Gives work left for the next frame a chance to run, so tests begin with the start-up
            // behind them.
            Frame();
        }
    }
    ~MaxProvider() { AsyncTools::Shutdown(); }

    void Frame() { runtime.RunFrame(AdsContext::kFrame); }
    void Seconds(float seconds) {
        // Adding a half rounds to the nearest whole frame; plain truncation could lose one when
        // the float quotient falls just short. 2.9 seconds gives 174 frames and 0.2 gives 12.
        for (int i = 0; i < static_cast<int>(seconds / AdsContext::kFrame + 0.5f); ++i) Frame();
    }
    // A show request whose result lands in `result`.
    static AsyncTools::Task<void> Ask(AsyncTools::Task<AdWatchResult> ad,
                                      std::optional<AdWatchResult>& result) {
        // The optional stays empty while the ad is pending, which is how the tests tell "no answer
        // yet" from any result. It is held by reference, so it has to outlive the coroutine.
        result = co_await ad;
    }

    Engine::Runtime runtime;
    Inject::InjectionBinder binder;
    std::shared_ptr<MediationSdkDouble> sdk = std::make_shared<MediationSdkDouble>();
    std::shared_ptr<IAdProvider> provider;
    std::vector<std::string> availability;
    // Its handler writes to the availability list; being declared after that list, the
    // subscription is destroyed before it.
    Inject::Subscription rewardedEvents;
};

TEST(ApplovinMaxAdProvider, StartsTheSdkAndLoadsBothFormatsOnceItIsInitialised) {
    MaxProvider max(/*initialise=*/false);
    // Before the SDK reports that it is initialised, the key and the initialize call are all it
    // may have received: no load and no banner.
    EXPECT_THAT(max.sdk->calls(), ElementsAre("key " + kKey, "initialize"));
    // No frame runs between this and the check, so a notification raised on the main thread has to
    // be handled inside Raise().
    max.sdk->SdkInitialized.Raise("SdkInitialized");
    EXPECT_THAT(
        max.sdk->calls(),
        ElementsAre("key " + kKey, "initialize", std::string("load interstitial ") + kInterstitial,
                    std::string("load rewarded ") + kRewarded,
                    std::string("create banner ") + kBanner + " bottom",
                    std::string("banner colour ") + kBanner + " 1.000000 1.000000 1.000000 1.000000"));
    max.provider->ShowBanner();
    max.provider->HideBanner();
    // Only the last call is compared, so this covers hiding the banner and says nothing about the
    // calls showing it made.
    EXPECT_EQ(max.sdk->calls().back(), std::string("hide banner ") + kBanner);
}

TEST(ApplovinMaxAdProvider, ARewardedAdCountsAsWatchedOnceDisplayedAndIsReloadedWhenHidden) {
    MaxProvider max;
    max.sdk->rewardedReady = true;
    std::optional<AdWatchResult> result;
    auto asking = MaxProvider::Ask(max.provider->ShowRewardedAd("EarnX3"), result);
    EXPECT_EQ(max.sdk->calls().back(), std::string("show rewarded ") + kRewarded + " EarnX3");
    EXPECT_FALSE(result);

    // The ad is used up and the earlier calls are cleared, so the list checked at the end holds
    // just what the two notifications caused.
    max.sdk->rewardedReady = false;
    max.sdk->ClearCalls();
    max.sdk->RewardedAdDisplayed.Raise("Displayed", kRewarded);
    max.sdk->RewardedAdHidden.Raise("Hidden", kRewarded);
    ASSERT_TRUE(result);
    // Read after both notifications, so Watched has to survive the Hidden that follows it. A
    // Hidden with no Displayed before it gives Closed, as the interstitial test below shows.
    EXPECT_EQ(*result, AdWatchResult::Watched);
    EXPECT_THAT(max.sdk->calls(), ElementsAre(std::string("load rewarded ") + kRewarded));
}

TEST(ApplovinMaxAdProvider, AdsThatAreNotReadyOrNotShownAreNotAvailableWithoutAShowCall) {
    MaxProvider max;
    max.sdk->ClearCalls();
    std::optional<AdWatchResult> rewarded, interstitial, refused;
    auto a = MaxProvider::Ask(max.provider->ShowRewardedAd("Jump"), rewarded);
    auto b = MaxProvider::Ask(max.provider->ShowInterstitialAd("Level_Complete"), interstitial);
    // Answered without a frame or a notification, and the empty call list shows that the SDK was
    // never asked to show anything.
    EXPECT_EQ(rewarded, AdWatchResult::NotAvailable);
    EXPECT_EQ(interstitial, AdWatchResult::NotAvailable);
    EXPECT_TRUE(max.sdk->calls().empty());

    max.sdk->interstitialReady = true;
    // The other way to get no ad: it is reported ready, but the show call itself is refused.
    max.sdk->interstitialShows = false;
    auto c = MaxProvider::Ask(max.provider->ShowInterstitialAd("Level_Complete"), refused);
    EXPECT_EQ(refused, AdWatchResult::NotAvailable);
    // Nothing is left pending: a later ad is not superseded.
    max.sdk->interstitialShows = true;
    // Had the refused request stayed pending, the next one would close it and log that, as the
    // following test shows, so the check for zero errors proves it was cleared.
    TestSupport::LogCapture log;
    std::optional<AdWatchResult> later;
    auto d = MaxProvider::Ask(max.provider->ShowInterstitialAd("Level_Complete"), later);
    max.sdk->InterstitialDisplayed.Raise("Displayed", kInterstitial);
    EXPECT_EQ(later, AdWatchResult::Watched);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0u);
}

TEST(ApplovinMaxAdProvider, ASecondRequestClosesTheFirstAndLogsIt) {
    struct Case {
        AdKind first, second;
        const char* message;
    };
    // The wording depends on the second request: a rewarded one logs "ShowRewardedAd called", an
    // interstitial one "ShowAd called". The second case also shows that both formats share one
    // pending slot, as an interstitial closes a rewarded ad.
    for (const Case& c :
         {Case{AdKind::Rewarded, AdKind::Rewarded,
               "ShowRewardedAd called, but currently shown ad is supposedly not over yet. Closing previous."},
          Case{AdKind::Rewarded, AdKind::Interstitial,
               "ShowAd called, but currently shown ad is supposedly not over yet. Closing previous."}}) {
        // A new provider for each case, so no pending ad or recorded call carries over.
        MaxProvider max;
        max.sdk->rewardedReady = max.sdk->interstitialReady = true;
        auto show = [&](AdKind kind) {
            return kind == AdKind::Rewarded ? max.provider->ShowRewardedAd("EarnX3")
                                            : max.provider->ShowInterstitialAd("Level_Complete");
        };
        std::optional<AdWatchResult> first, second;
        auto a = MaxProvider::Ask(show(c.first), first);
        // Capturing starts after the first request, so the message can only come from the second.
        TestSupport::LogCapture log;
        auto b = MaxProvider::Ask(show(c.second), second);
        // The first caller gets its answer during the second request, while the second stays
        // pending until its own Displayed arrives.
        EXPECT_EQ(first, AdWatchResult::Closed) << c.message;
        EXPECT_TRUE(log.Contains(c.message));
        EXPECT_FALSE(second);
        (c.second == AdKind::Rewarded ? max.sdk->RewardedAdDisplayed : max.sdk->InterstitialDisplayed)
            .Raise("Displayed", "any");
        // The notification carried the id "any", so the pending request completes without its id
        // matching a configured unit.
        EXPECT_EQ(second, AdWatchResult::Watched) << c.message;
    }
}

TEST(ApplovinMaxAdProvider, InterstitialsThatFailOrAreHiddenCloseAndReload) {
    // Neither pass raises Displayed first, so both the failure and the hiding end as Closed, and
    // each is followed by exactly one load.
    for (bool failed : {true, false}) {
        MaxProvider max;
        max.sdk->interstitialReady = true;
        std::optional<AdWatchResult> result;
        auto a = MaxProvider::Ask(max.provider->ShowInterstitialAd("Level_Complete"), result);
        max.sdk->ClearCalls();
        if (failed) {
            max.sdk->InterstitialDisplayFailed.Raise("DisplayFailed", kInterstitial, -23);
        } else {
            max.sdk->InterstitialHidden.Raise("Hidden", kInterstitial);
        }
        EXPECT_EQ(result, AdWatchResult::Closed);
        EXPECT_THAT(max.sdk->calls(), ElementsAre(std::string("load interstitial ") + kInterstitial));
    }
}

TEST(ApplovinMaxAdProvider, AFailedLoadIsRetriedEveryThreeSecondsOfRealTimeWhileTheGameIsPaused) {
    MaxProvider max;
    // Scaled time stands still from here on, so a retry that waited in game time would never come.
    max.runtime.time().timeScale = 0.f;
    const std::string rewardedLoad = std::string("load rewarded ") + kRewarded;
    const std::string interstitialLoad = std::string("load interstitial ") + kInterstitial;
    max.sdk->ClearCalls();
    max.sdk->RewardedAdLoadFailed.Raise("LoadFailed", kRewarded, 204);
    max.sdk->InterstitialLoadFailed.Raise("LoadFailed", kInterstitial, 204);
    // 174 frames fall short of the 180 that make three seconds; the 12 added below bring it to
    // 186. The margin on both sides keeps frame rounding from deciding the result.
    max.Seconds(2.9f);
    EXPECT_TRUE(max.sdk->calls().empty());
    max.Seconds(0.2f);
    EXPECT_EQ(max.sdk->CountOf(rewardedLoad), 1u);
    EXPECT_EQ(max.sdk->CountOf(interstitialLoad), 1u);
    // Every failure schedules one more attempt, without back-off.
    max.sdk->RewardedAdLoadFailed.Raise("LoadFailed", kRewarded, 204);
    max.Seconds(3.1f);
    EXPECT_EQ(max.sdk->CountOf(rewardedLoad), 2u);
    EXPECT_EQ(max.sdk->CountOf(interstitialLoad), 1u);
}

TEST(ApplovinMaxAdProvider, NotificationsFromTheSdkThreadAreHandledOnTheMainThread) {
    MaxProvider max;
    const auto mainThread = std::this_thread::get_id();
    std::vector<std::thread::id> threads;
    auto listener = max.provider->RewardedAdAvailabilityChanged().Subscribe(
        [&](bool) { threads.push_back(std::this_thread::get_id()); });
    max.sdk->rewardedReady = true;
    std::optional<AdWatchResult> result;
    auto asking = MaxProvider::Ask(max.provider->ShowRewardedAd("EarnX3"), result);
    // Clears what start-up and the request may have recorded, so the entries left can only come
    // from the notifications raised by the other thread.
    threads.clear();
    max.availability.clear();

    std::thread sdkThread([&] {
        max.sdk->RewardedAdLoaded.Raise("Loaded", kRewarded);
        max.sdk->RewardedAdDisplayed.Raise("Displayed", kRewarded);
    });
    // Joining before any frame makes the order certain, and lets this thread read the lists below
    // without a race.
    sdkThread.join();
    EXPECT_TRUE(threads.empty()) << "handled before the main thread took it";
    EXPECT_FALSE(result);
    // One frame is enough for both notifications: it delivers the availability event and completes
    // the ad.
    max.Frame();
    EXPECT_EQ(result, AdWatchResult::Watched);
    ASSERT_FALSE(threads.empty());
    for (const auto& id : threads) EXPECT_EQ(id, mainThread);
    // Each() also accepts an empty list; the check above that a thread was recorded is what shows
    // the event was raised at all.
    EXPECT_THAT(max.availability, testing::Each(std::string("rewarded true")));
}

TEST(ApplovinMaxAdProvider, SettingsTheSdkWouldRejectAreRefusedWithTheirMember) {
    const std::string key(86, 'A');
    // The three unit ids without braces, so that a case can join them to a key of its own or leave
    // the key out.
    const std::string good =
        R"("InterstitialAdUnitId": "0123456789abcdef", "BannerAdUnitId": "0123456789abcdef", "RewardedAdUnitId": "0123456789abcdef")";
    // The base text has to be accepted first; otherwise the cases below could be refused for
    // something other than their one change.
    EXPECT_NO_THROW(
        Brisendo::Advertising::ApplovinMaxSettings::Parse(R"({"SdkKey": ")" + key + "\", " + good + "}"));
    struct Case {
        std::string text;
        std::string member;
    };
    // Each case but the last breaks one member. Dropping a character leaves a key of 85; adding
    // "+" brings it back to 86, so there the character is at fault and not the length. The ids
    // fail for upper-case letters, for 15 characters in place of 16, and for being absent. Text
    // that isn't JSON has no member to blame and is reported as "malformed".
    const std::vector<Case> cases{
        {R"({"SdkKey": ")" + key.substr(1) + "\", " + good + "}", "SdkKey"},
        {R"({"SdkKey": ")" + key.substr(1) + "+\", " + good + "}", "SdkKey"},
        {"{" + good + "}", "SdkKey"},
        {R"({"SdkKey": ")" + key +
             R"(", "InterstitialAdUnitId": "0123456789ABCDEF", "BannerAdUnitId": "0123456789abcdef", "RewardedAdUnitId": "0123456789abcdef"})",
         "InterstitialAdUnitId"},
        {R"({"SdkKey": ")" + key +
             R"(", "InterstitialAdUnitId": "0123456789abcdef", "BannerAdUnitId": "0123456789abcde", "RewardedAdUnitId": "0123456789abcdef"})",
         "BannerAdUnitId"},
        {R"({"SdkKey": ")" + key +
             R"(", "InterstitialAdUnitId": "0123456789abcdef", "BannerAdUnitId": "0123456789abcdef"})",
         "RewardedAdUnitId"},
        {"not json", "malformed"},
    };
    for (const Case& c : cases) {
        try {
            Brisendo::Advertising::ApplovinMaxSettings::Parse(c.text);
            // Records the failure without leaving the loop, so the remaining cases are still
            // tried. An exception of another type is not caught here and fails the test.
            ADD_FAILURE() << "accepted " << c.text;
        } catch (const Brisendo::Advertising::AdSettingsError& error) {
            EXPECT_THAT(error.what(), testing::HasSubstr(c.member)) << c.text;
        }
    }
}

}  // namespace
}  // namespace AdvertisingTests
