// WatchAd: an interstitial awaited from an engine routine.
#include <Brisendo.Advertising/Advertiser.h>
#include <Brisendo.Advertising/WaitForAdComplete.h>
#include <TestSupport/LogCapture.h>
#include <gmock/gmock.h>

#include "AdvertisingTestSupport.h"

namespace AdvertisingTests {
namespace {

// The wait is taken by value and so lives in the coroutine's own frame, which outlasts the call
// that started it. The journal is a reference into the context.
Engine::Routine AfterTheAd(WaitForAdComplete wait, Journal& journal) {
    co_await wait;
    journal.push_back("routine goes on");
}

struct WatchAdTest : testing::Test {
    AdsContext context;
    std::shared_ptr<Advertiser> advertiser;
    void SetUp() override {
        context.Start();
        advertiser = std::dynamic_pointer_cast<Advertiser>(context.advertiser());
        ASSERT_NE(advertiser, nullptr);
        context.provider->interstitialLoaded = true;
    }
    void RunRoutine(WaitForAdComplete wait) {
        context.root->StartCoroutine(AfterTheAd(std::move(wait), context.journal));
    }
    // Looks at the last entry only, so it is true just while nothing has been journalled after the
    // routine's line. The empty check comes first because back() needs an entry.
    bool WentOn() const { return !context.journal.empty() && context.journal.back() == "routine goes on"; }
};

TEST_F(WatchAdTest, HoldsTheRoutineUntilTheInterstitialIsOver) {
    RunRoutine(advertiser->WatchAd("Level_Complete"));
    // The ad is requested before any frame has run.
    EXPECT_THAT(context.journal, testing::Contains("show interstitial Level_Complete"));
    // Many frames without an outcome show that the wait has no short timeout that would let the
    // routine go on.
    context.RunFrames(120);
    EXPECT_FALSE(WentOn());
    context.provider->Finish(AdWatchResult::Closed);
    context.RunFrames(1);
    EXPECT_TRUE(WentOn());
}

// A routine must never wait for ever: an ad that cannot be shown, fails or is dropped ends the wait
// as well (a failure is logged, since nobody else sees it), and DoNotWait never waits.
enum class Ending { AdsRemoved, Fails, Dropped, DoNotWait };
struct WaitEnding {
    const char* name;
    Ending ending;
    // Zero means the routine runs through while it is being started. One means it was already
    // waiting and is resumed by the next frame.
    int framesToGoOn;
};
// GoogleTest finds this overload by argument lookup and prints the case's name in its messages
// instead of raw bytes.
void PrintTo(const WaitEnding& c, std::ostream* os) { *os << c.name; }

class WaitEndingTest : public WatchAdTest, public testing::WithParamInterface<WaitEnding> {};

TEST_P(WaitEndingTest, EndsTheWait) {
    const auto& c = GetParam();
    TestSupport::LogCapture log;
    // Ads must be removed before the ad is asked for, while failing and dropping act on an ad
    // already under way and so come after the routine has started.
    if (c.ending == Ending::AdsRemoved) context.disabler()->RemoveAds();
    RunRoutine(c.ending == Ending::DoNotWait ? DoNotWait() : advertiser->WatchAd("Level_Complete"));
    if (c.ending == Ending::Fails) context.provider->Fail();
    if (c.ending == Ending::Dropped) context.provider->Drop();
    context.RunFrames(c.framesToGoOn);
    EXPECT_TRUE(WentOn());
    // Compared both ways: the failure must be logged, and the other endings must not log one.
    EXPECT_EQ(log.ContainsPart("Exception in WatchAd of Advertiser"), c.ending == Ending::Fails);
}

// The names become part of the test names, so they must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, WaitEndingTest,
                         testing::Values(WaitEnding{"AdsRemovedGoesOnAtOnce", Ending::AdsRemoved, 0},
                                         WaitEnding{"AFailedAdGoesOnNextFrame", Ending::Fails, 1},
                                         WaitEnding{"ADroppedAdGoesOnNextFrame", Ending::Dropped, 1},
                                         WaitEnding{"DoNotWaitGoesOnAtOnce", Ending::DoNotWait, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace AdvertisingTests
