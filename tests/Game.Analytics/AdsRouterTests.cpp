// The ad funnel: the advertiser's signals, in the order it dispatches them, become AppMetrica's
// video-ads events around the three-service "ShowAdInt"/"ShowAdRewarded".
#include <Engine/Application.h>
#include <Game.Analytics/AdsAnalyticsEventRouter.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "RouterTestSupport.h"

namespace {

using namespace RouterTests;
using namespace Brisendo::Advertising;
using ::testing::IsEmpty;

// Gives the player statistics recognisable values, which come back as attempt=i4 and bestFloor=i12
// in the events of the three services.
struct AdsRouter : RoutersFixture {
    void SetUp() override {
        // Set before the base SetUp, so the numbers are already in place for whatever that starts.
        stats->AttemptsCount = 4;
        stats->BestFloor = 12;
        RoutersFixture::SetUp();
    }
};

// The requested and started signals each give one AppMetrica event. The watched signal gives four:
// one for each of the three services, then AppMetrica's own.
TEST_F(AdsRouter, AnInterstitialThatWasNotReadyIsReportedInTheAdvertisersOrder) {
    Signal<InterstitialAdRequested>().Dispatch(false, "Level_Complete");
    Signal<InterstitialAdStarted>().Dispatch("Level_Complete");
    Signal<InterstitialAdWatched>().Dispatch(AdWatchResult::NotAvailable, "Level_Complete");
    // The letter before each value marks its type: s for text, i for a whole number, b for a
    // boolean. The parameters stand in alphabetical order, so result can be appended last.
    const std::string ad = "ad_type=sinterstitial connection=bTrue placement=sLevel_Complete";
    // The three services get the result under its own name, NotAvailable, while AppMetrica's watch
    // event folds it into "canceled".
    const std::string shown = "ShowAdInt attempt=i4 bestFloor=i12 placement=sLevel_Complete result=sNotAvailable";
    EXPECT_EQ(TakeCalls(), (std::vector<std::string>{
                               "appmetrica video_ads_available " + ad + " result=snot_available",
                               "appmetrica video_ads_started " + ad + " result=sstart",
                               "firebase " + shown,
                               "appsflyer " + shown,
                               "facebook " + shown,
                               "appmetrica video_ads_watch " + ad + " result=scanceled",
                           }));
}

TEST_F(AdsRouter, ARewardedAdWatchedOfflineSaysSoInEveryAppMetricaEvent) {
    // Set before the first signal, because the connection is part of all three AppMetrica events.
    // The three services' event does not carry it.
    runtime.application().internetReachability = Engine::NetworkReachability::NotReachable;
    Signal<RewardedAdRequested>().Dispatch(true, "EarnX3");
    Signal<RewardedAdStarted>().Dispatch("EarnX3");
    Signal<RewardedAdWatched>().Dispatch(AdWatchResult::Watched, "EarnX3");
    const std::string ad = "ad_type=srewarded connection=bFalse placement=sEarnX3";
    const std::string shown = "ShowAdRewarded attempt=i4 bestFloor=i12 placement=sEarnX3 result=sWatched";
    EXPECT_EQ(TakeCalls(), (std::vector<std::string>{
                               "appmetrica video_ads_available " + ad + " result=ssuccess",
                               "appmetrica video_ads_started " + ad + " result=sstart",
                               "firebase " + shown,
                               "appsflyer " + shown,
                               "facebook " + shown,
                               "appmetrica video_ads_watch " + ad + " result=swatched",
                           }));
    // Mobile data is a connection too.
    runtime.application().internetReachability = Engine::NetworkReachability::ReachableViaCarrierDataNetwork;
    // The expected connection flips to bTrue without a new router, so reachability has to be read
    // for each event and not remembered. Only this one call is expected, since the earlier
    // TakeCalls emptied the record.
    Signal<RewardedAdStarted>().Dispatch("Jump");
    EXPECT_EQ(TakeCalls(), (std::vector<std::string>{
                               "appmetrica video_ads_started ad_type=srewarded connection=bTrue placement=sJump result=sstart"}));
}

// Runs six results through the interstitial signal. The three services can tell them apart by
// name, while AppMetrica sees only "watched" or "canceled".
TEST_F(AdsRouter, OnlyAWatchedAdCountsAsWatched) {
    struct Case {
        AdWatchResult result;
        const char* name;
        const char* watch;
    };
    const Case cases[] = {
        {AdWatchResult::Watched, "Watched", "watched"},        {AdWatchResult::Closed, "Closed", "canceled"},
        {AdWatchResult::NotAvailable, "NotAvailable", "canceled"}, {AdWatchResult::Disabled, "Disabled", "canceled"},
        {AdWatchResult::NotTimeForAd, "NotTimeForAd", "canceled"}, {AdWatchResult::OnCooldown, "OnCooldown", "canceled"},
    };
    for (const auto& c : cases) {
        Signal<InterstitialAdWatched>().Dispatch(c.result, "Level_Complete");
        const auto calls = TakeCalls();
        // Three services plus AppMetrica. It is an ASSERT because the indexes below would run past
        // the end of a shorter list.
        ASSERT_EQ(calls.size(), 4u);
        EXPECT_EQ(calls[0], "firebase ShowAdInt attempt=i4 bestFloor=i12 placement=sLevel_Complete result=s" +
                                std::string(c.name));
        // AppMetrica comes last, after firebase, appsflyer and facebook, hence index 3.
        EXPECT_EQ(calls[3], "appmetrica video_ads_watch ad_type=sinterstitial connection=bTrue "
                            "placement=sLevel_Complete result=s" + std::string(c.watch));
    }
}

TEST_F(AdsRouter, AfterUnsubscribingNoAdSignalReachesTheRouter) {
    // Has to reach the very instance that subscribed during set-up. A fresh router from the binder
    // would leave the first one listening, and the calls would not be empty.
    binder.GetInstance<Game::Analytics::AdsAnalyticsEventRouter>()->Unsubscribe();
    // All six ad signals are sent, interstitial and rewarded, so a single forgotten unsubscription
    // shows up as a recorded call.
    Signal<InterstitialAdRequested>().Dispatch(true, "Level_Complete");
    Signal<InterstitialAdStarted>().Dispatch("Level_Complete");
    Signal<InterstitialAdWatched>().Dispatch(AdWatchResult::Watched, "Level_Complete");
    Signal<RewardedAdRequested>().Dispatch(true, "EarnX3");
    Signal<RewardedAdStarted>().Dispatch("EarnX3");
    Signal<RewardedAdWatched>().Dispatch(AdWatchResult::Watched, "EarnX3");
    EXPECT_THAT(TakeCalls(), IsEmpty());
}

}  // namespace
