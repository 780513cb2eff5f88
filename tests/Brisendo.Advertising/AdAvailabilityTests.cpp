// Availability: the provider's events relayed, the once-a-second check of rewarded availability,
// and the provider's answers passed through.
#include <TestSupport/LogCapture.h>
#include <gmock/gmock.h>

#include "AdvertisingTestSupport.h"

namespace AdvertisingTests {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

struct AvailabilityTest : testing::Test {
    AdsContext context;
    std::vector<bool> rewarded;
    std::vector<bool> interstitial;
    Inject::Subscription rewardedSubscription;
    Inject::Subscription interstitialSubscription;

    void Start() {
        context.Start();
        auto advertiser = context.advertiser();
        rewardedSubscription = advertiser->RewardedAdAvailabilityChanged().Subscribe(
            [this](bool available) { rewarded.push_back(available); });
        interstitialSubscription = advertiser->InterstitialAdAvailabilityChanged().Subscribe(
            [this](bool available) { interstitial.push_back(available); });
    }
};

TEST_F(AvailabilityTest, TheProvidersEventsReachTheSubscribersAtOnce) {
    Start();
    context.provider->rewardedAvailability.Dispatch(true);
    context.provider->interstitialAvailability.Dispatch(false);
    EXPECT_THAT(rewarded, ElementsAre(true));
    EXPECT_THAT(interstitial, ElementsAre(false));
}

// A provider that never raises its event (as a stand-in provider does not): a rewarded ad that
// becomes ready, and one that goes, is still announced within a second of game time.
TEST_F(AvailabilityTest, ARewardedAdBecomingReadyIsAnnouncedWithinASecondWithoutTheProvidersEvent) {
    Start();
    context.RunFrames(120);
    EXPECT_THAT(rewarded, IsEmpty());

    context.provider->rewardedLoaded = true;
    context.RunFrames(61);
    EXPECT_THAT(rewarded, ElementsAre(true));
    context.RunFrames(120);
    EXPECT_THAT(rewarded, ElementsAre(true));

    context.provider->rewardedLoaded = false;
    context.RunFrames(61);
    EXPECT_THAT(rewarded, ElementsAre(true, false));
    // Interstitial availability is the provider's to announce.
    EXPECT_THAT(interstitial, IsEmpty());
}

TEST_F(AvailabilityTest, TheCheckFollowsGameTime) {
    Start();
    context.runtime.time().timeScale = 0.5f;
    context.provider->rewardedLoaded = true;
    context.RunFrames(119);
    EXPECT_THAT(rewarded, IsEmpty());
    context.RunFrames(3);
    EXPECT_THAT(rewarded, ElementsAre(true));
}

// The provider is outside code: one that fails to start, or throws while being checked, is logged
// and the checks go on.
TEST_F(AvailabilityTest, AProviderThatThrowsDoesNotStopTheChecks) {
    TestSupport::LogCapture log;
    context.provider->startThrows = true;
    context.provider->rewardedQueriesThatThrow = 2;
    Start();
    EXPECT_TRUE(log.ContainsPart("the SDK did not start"));
    EXPECT_EQ(context.provider->starts, 1);
    context.provider->rewardedLoaded = true;
    context.RunFrames(61);
    EXPECT_THAT(rewarded, ElementsAre(true));
    EXPECT_TRUE(log.ContainsPart("Exception in availability check of Advertiser"));
}

TEST_F(AvailabilityTest, QueriesAreTheProvidersWithThePlacementUnchanged) {
    Start();
    auto advertiser = context.advertiser();
    context.provider->rewardedLoaded = true;
    EXPECT_TRUE(advertiser->HasRewardedVideos());
    EXPECT_FALSE(advertiser->HasInterstitialVideos());
    EXPECT_TRUE(advertiser->HasRewardedVideoAndNotCapped("Jump"));
    EXPECT_FALSE(advertiser->HasInterstitialAndNotCapped("Level_Complete"));
    EXPECT_FALSE(advertiser->HasInterstitialAndNotCapped(std::nullopt));
    EXPECT_THAT(context.provider->queried,
                ElementsAre("rewarded Jump", "interstitial Level_Complete", "interstitial <unset>"));
}

}  // namespace
}  // namespace AdvertisingTests
