// Asking for ads: the signals and the sound around the provider's answer, the ads-removed switch,
// placements left unset, and providers that fail.
#include <TestSupport/LogCapture.h>
#include <gmock/gmock.h>

#include "AdvertisingTestSupport.h"

namespace AdvertisingTests {
namespace {

using testing::ElementsAre;

// Each test gets a started module and an empty journal. The journal collects the signals, the
// sound calls, the provider's calls and the caller's outcome in one list, so the order between
// them can be checked as well as their presence.
struct AdvertiserTest : testing::Test {
    AdsContext context;
    std::shared_ptr<IAdvertiser> advertiser;
    void SetUp() override {
        context.Start();
        advertiser = context.advertiser();
        // Cleared after the start, so exact comparisons with the journal see nothing that start-up
        // may have written.
        context.journal.clear();
    }
};

// An ad that is not loaded: the caller resumes with NotAvailable only after the whole story has
// been told, and the sound was muted around the provider's answer.
TEST_F(AdvertiserTest, AnAdThatIsNotLoadedIsReportedNotAvailableBeforeTheCallerResumes) {
    AskForAd(advertiser, AdKind::Rewarded, "EarnX3", context.journal);
    AskForAd(advertiser, AdKind::Interstitial, "Level_Complete", context.journal);
    // The flag in "requested" is whether an ad was loaded, here false. The provider is asked all
    // the same, and its NotAvailable answer takes the same path as a real result: Unmute, then the
    // watched signal, then the caller.
    EXPECT_THAT(
        context.journal,
        ElementsAre("rewarded requested(false, EarnX3)", "Mute", "show rewarded EarnX3",
                    "rewarded started(EarnX3)", "Unmute", "rewarded watched(NotAvailable, EarnX3)",
                    "caller got NotAvailable", "interstitial requested(false, Level_Complete)", "Mute",
                    "show interstitial Level_Complete", "interstitial started(Level_Complete)", "Unmute",
                    "interstitial watched(NotAvailable, Level_Complete)", "caller got NotAvailable"));
    // The provider was asked twice, as the "show" lines tell, yet put nothing on screen.
    EXPECT_EQ(context.provider->displayed, 0);
}

TEST_F(AdvertiserTest, ALoadedAdKeepsTheGameMutedAndTheCallerWaitingUntilTheProviderAnswers) {
    context.provider->rewardedLoaded = true;
    AskForAd(advertiser, AdKind::Rewarded, "Jump", context.journal);
    EXPECT_THAT(context.journal, ElementsAre("rewarded requested(true, Jump)", "Mute", "show rewarded Jump",
                                             "rewarded started(Jump)"));
    // An open ad has no time limit on the advertiser's side that these 120 frames would reach: the
    // journal stays at its four lines.
    context.RunFrames(120);
    EXPECT_EQ(context.journal.size(), 4u);

    context.journal.clear();
    context.provider->Finish(AdWatchResult::Watched);
    EXPECT_THAT(context.journal,
                ElementsAre("Unmute", "rewarded watched(Watched, Jump)", "caller got Watched"));
}

// Two ads at once (a second request while the first is on screen): every Mute gets its own Unmute
// when its own ad ends, whatever the order.
TEST_F(AdvertiserTest, NestedAdsUnmuteOncePerAdAsEachEnds) {
    context.provider->rewardedLoaded = true;
    context.provider->interstitialLoaded = true;
    AskForAd(advertiser, AdKind::Rewarded, "EarnX3", context.journal);
    AskForAd(advertiser, AdKind::Interstitial, "Level_Complete", context.journal);
    // Both requests are open and each has sent its own Mute, so one Unmute is not enough to
    // balance them.
    EXPECT_EQ(context.sounds->mutes, 2);
    context.journal.clear();

    // Ends the interstitial, which was asked for second, while the rewarded ad stays open. The
    // result must reach the interstitial's caller, and one Unmute is sent.
    context.provider->FinishNewest(AdWatchResult::Closed);
    EXPECT_THAT(context.journal,
                ElementsAre("Unmute", "interstitial watched(Closed, Level_Complete)", "caller got Closed"));
    context.provider->Finish(AdWatchResult::Watched);
    EXPECT_EQ(context.sounds->unmutes, 2);
    EXPECT_EQ(context.journal.back(), "caller got Watched");
}

TEST_F(AdvertiserTest, WithAdsRemovedInterstitialsAreDisabledAtOnceAndRewardedAdsStillPlay) {
    context.disabler()->RemoveAds();
    context.provider->rewardedLoaded = true;
    context.provider->interstitialLoaded = true;

    AskForAd(advertiser, AdKind::Interstitial, "Level_Complete", context.journal);
    // The whole journal is one line: no requested signal, no Mute and no call to the provider,
    // although an interstitial is loaded.
    EXPECT_THAT(context.journal, ElementsAre("caller got Disabled"));
    // An unset placement makes no difference here, and the task is complete on return without a
    // frame having run.
    EXPECT_TRUE(AskForAd(advertiser, AdKind::Interstitial, std::nullopt, context.journal).IsCompleted());
    EXPECT_EQ(context.journal.back(), "caller got Disabled");

    context.journal.clear();
    AskForAd(advertiser, AdKind::Rewarded, "Speed", context.journal);
    context.provider->Finish(AdWatchResult::Watched);
    EXPECT_THAT(context.journal, ElementsAre("rewarded requested(true, Speed)", "Mute", "show rewarded Speed",
                                             "rewarded started(Speed)", "Unmute",
                                             "rewarded watched(Watched, Speed)", "caller got Watched"));
    // One ad was displayed in the whole test, the rewarded one; neither interstitial got as far as
    // the provider.
    EXPECT_EQ(context.provider->displayed, 1);
}

// One row of the table: placement is what the caller passes, and used is the name expected in the
// signals and in the provider's call.
struct UnsetPlacement {
    const char* name;
    AdKind kind;
    Placement placement;
    const char* used;
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the
// struct's raw bytes.
void PrintTo(const UnsetPlacement& c, std::ostream* os) { *os << c.name; }

class UnsetPlacementTest : public AdvertiserTest, public testing::WithParamInterface<UnsetPlacement> {};

TEST_P(UnsetPlacementTest, IsLoggedAndTheGenericPlacementIsUsedThroughout) {
    const auto& c = GetParam();
    // Created after SetUp has started the module, so start-up messages cannot upset the exact
    // count of one line below.
    TestSupport::LogCapture log;
    AskForAd(advertiser, c.kind, c.placement, context.journal);
    const std::string kind = KindName(c.kind);
    const std::string used = c.used;
    // The replacement has to happen before the first signal, since the requested line already
    // carries the generic name.
    EXPECT_THAT(context.journal,
                ElementsAre(kind + " requested(false, " + used + ")", "Mute", "show " + kind + " " + used,
                            kind + " started(" + used + ")", "Unmute",
                            kind + " watched(NotAvailable, " + used + ")", "caller got NotAvailable"));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, Engine::LogLevel::Error);
    EXPECT_EQ(log.lines()[0].text, "Placement was not set, using generic");
}

// A null and an empty placement count alike as unset, and each kind of ad has its own generic
// name, so two kinds times two forms give four cases.
INSTANTIATE_TEST_SUITE_P(
    Cases, UnsetPlacementTest,
    testing::Values(UnsetPlacement{"RewardedNull", AdKind::Rewarded, std::nullopt, "GenericRewarded"},
                    UnsetPlacement{"RewardedEmpty", AdKind::Rewarded, "", "GenericRewarded"},
                    UnsetPlacement{"InterstitialNull", AdKind::Interstitial, std::nullopt, "GenericInt"},
                    UnsetPlacement{"InterstitialEmpty", AdKind::Interstitial, "", "GenericInt"}),
    [](const auto& info) { return std::string(info.param.name); });

// However the provider fails, the sound comes back exactly once, no watched signal claims a result,
// and the caller gets the failure (or, for an ad dropped without an answer, is never resumed).
enum class Failure { FailsWhileShowing, ThrowsWhenAsked, AnswersWithoutATask, DropsTheAd };
struct ProviderFailure {
    const char* name;
    Failure failure;
    const char* caller;  // the caller's last journal line; empty when it never resumes
};
void PrintTo(const ProviderFailure& c, std::ostream* os) { *os << c.name; }

// The parameter pairs a failure with a kind of ad: four failures times two kinds make eight tests.
class ProviderFailureTest : public AdvertiserTest,
                            public testing::WithParamInterface<std::tuple<ProviderFailure, AdKind>> {};

TEST_P(ProviderFailureTest, GivesTheSoundBackOnceAndPassesTheFailureOn) {
    const auto& [c, kind] = GetParam();
    context.provider->rewardedLoaded = true;
    context.provider->interstitialLoaded = true;
    // The two failures set here happen inside the request itself. The other two need an ad that is
    // already on screen, so they are triggered after AskForAd.
    if (c.failure == Failure::ThrowsWhenAsked)
        context.provider->showing = ScriptedAdProvider::Showing::Throws;
    if (c.failure == Failure::AnswersWithoutATask)
        context.provider->showing = ScriptedAdProvider::Showing::AnswersWithoutATask;

    AskForAd(advertiser, kind, "EarnX3", context.journal);
    if (c.failure == Failure::FailsWhileShowing) context.provider->Fail();
    if (c.failure == Failure::DropsTheAd) context.provider->Drop();
    // Gives anything put off to a later frame its chance, so a second Unmute or a late resumption
    // would show up in the checks.
    context.RunFrames(2);

    EXPECT_EQ(context.sounds->mutes, 1);
    EXPECT_EQ(context.sounds->unmutes, 1);
    const std::string watched = std::string(KindName(kind)) + " watched";
    // rfind with position 0 can match only at the start of the line, so this is a "starts with"
    // test: no line may be a watched signal for this kind.
    for (const auto& line : context.journal) EXPECT_EQ(line.rfind(watched, 0), std::string::npos) << line;
    // A dropped ad leaves its caller waiting for good, so no "caller" line follows and the Unmute
    // is the last thing recorded.
    if (*c.caller == '\0') {
        EXPECT_EQ(context.journal.back(), "Unmute");
    } else {
        EXPECT_EQ(context.journal.back(), c.caller);
    }
    // The advertiser goes on serving ads.
    context.provider->showing = ScriptedAdProvider::Showing::Pending;
    context.journal.clear();
    // The same advertiser is asked again with the provider back to normal. A mute or a pending
    // request left over from the failure would spoil this second round, which has to end with two
    // mutes and two unmutes.
    AskForAd(advertiser, kind, "EarnX3", context.journal);
    context.provider->Finish(AdWatchResult::Watched);
    EXPECT_EQ(context.journal.back(), "caller got Watched");
    EXPECT_EQ(context.sounds->mutes, context.sounds->unmutes);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProviderFailureTest,
    testing::Combine(testing::Values(ProviderFailure{"FailsWhileShowing", Failure::FailsWhileShowing,
                                                     "caller failed: the ad failed to display"},
                                     ProviderFailure{"ThrowsWhenAsked", Failure::ThrowsWhenAsked,
                                                     "caller failed: the SDK refused to show"},
                                     ProviderFailure{"AnswersWithoutATask", Failure::AnswersWithoutATask,
                                                     "caller failed: The task is empty"},
                                     ProviderFailure{"DropsTheAd", Failure::DropsTheAd, ""}),
                     testing::Values(AdKind::Rewarded, AdKind::Interstitial)),
    [](const auto& info) {
        // Joins both parameters, as in "DropsTheAdInterstitial". GoogleTest needs test names to be
        // unique within the suite, and the failure's name alone would occur twice.
        return std::string(std::get<0>(info.param).name) +
               (std::get<1>(info.param) == AdKind::Rewarded ? "Rewarded" : "Interstitial");
    });

TEST_F(AdvertiserTest, ASoundServiceThatFailsToMuteDoesNotStopTheAdAndStillGetsItsUnmute) {
    TestSupport::LogCapture log;
    context.sounds->muteThrows = true;
    context.provider->rewardedLoaded = true;
    AskForAd(advertiser, AdKind::Rewarded, "Helmet", context.journal);
    context.provider->Finish(AdWatchResult::Watched);
    EXPECT_EQ(context.provider->displayed, 1);
    EXPECT_EQ(context.journal.back(), "caller got Watched");
    // The Unmute is sent although its Mute threw, so a sound service that fails halfway through
    // muting still gets the call that undoes it.
    EXPECT_EQ(context.sounds->unmutes, 1);
    EXPECT_TRUE(log.ContainsPart("Exception in Mute of Advertiser"));
    EXPECT_TRUE(log.ContainsPart("the mixer is gone"));
}

TEST(AdvertiserWithoutSounds, PlaysAdsUnmutedAndSaysWhy) {
    AdsContext context({.withProvider = true, .withSounds = false});
    context.Start();
    // Captured after Start, so the messages checked below come from asking for the ad and not from
    // starting the module.
    TestSupport::LogCapture log;
    context.provider->rewardedLoaded = true;
    AskForAd(context.advertiser(), AdKind::Rewarded, "Multiplier", context.journal);
    context.provider->Finish(AdWatchResult::Watched);
    EXPECT_EQ(context.journal.back(), "caller got Watched");
    EXPECT_TRUE(log.ContainsPart("Exception in Mute of Advertiser"));
    // The logged error names the missing service, which tells this case apart from a sound service
    // that is present but throws.
    EXPECT_TRUE(log.ContainsPart("ISounds"));
}

TEST_F(AdvertiserTest, BannerRequestsGoToTheProviderUntilAdsAreRemoved) {
    advertiser->ShowBanner();
    EXPECT_TRUE(context.provider->bannerVisible);
    advertiser->HideBanner();
    EXPECT_FALSE(context.provider->bannerVisible);

    context.disabler()->RemoveAds();
    // The request is dropped without an error, and the provider's banner stays hidden.
    advertiser->ShowBanner();
    EXPECT_FALSE(context.provider->bannerVisible);
}

// Code that shows the banner through the provider itself: once ads are removed the advertiser
// hides it again within a second of game time, and not before they are.
TEST_F(AdvertiserTest, ABannerShownByAnyCodeIsHiddenWithinASecondOnceAdsAreRemoved) {
    context.provider->ShowBanner();
    // 180 frames are about three seconds at 60 a second, so the once-a-second check has come round
    // several times and left the banner alone.
    context.RunFrames(180);
    EXPECT_TRUE(context.provider->bannerVisible);

    context.disabler()->RemoveAds();
    // One frame more than the 60 that make up a second, so the check is due even if rounding
    // pushes it one frame later.
    context.RunFrames(61);
    EXPECT_FALSE(context.provider->bannerVisible);
    // Showing it again after the first hiding proves that the check keeps repeating and is not a
    // single action taken when ads are removed.
    context.provider->ShowBanner();
    context.RunFrames(61);
    EXPECT_FALSE(context.provider->bannerVisible);
}

}  // namespace
}  // namespace AdvertisingTests
