// The run funnel: which signal sends which events, to which services, with which parameters.
#include <Game.Analytics/GameAnalyticsEventRouter.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>

#include "RouterTestSupport.h"

namespace {

using namespace RouterTests;
using Game::Analytics::GameAnalyticsEventRouter;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The same event, tagged for Firebase, AppsFlyer and Facebook in that order.
std::vector<std::string> ToThree(const std::string& eventAndParameters) {
    // The tests compare whole lists of calls, so the order here is part of what is checked:
    // firebase first, facebook last.
    return {"firebase " + eventAndParameters, "appsflyer " + eventAndParameters, "facebook " + eventAndParameters};
}
// Flattens groups of expected calls into one list in the order given, so a single comparison with
// TakeCalls() checks content, count and sequence at once.
std::vector<std::string> Join(std::vector<std::vector<std::string>> parts) {
    std::vector<std::string> all;
    for (auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

struct GameRouter : RoutersFixture {
    // The stats are filled in before the base SetUp installs the routers. Upgrade() takes the
    // index of a stat: 0 is jump, 1 speed and 3 multiplier. The one left alone is reported as
    // protection=i0.
    void SetUp() override {
        // Jump 2, speed 1, helmet 0, multiplier 3; best floor 7.
        stats->Upgrade(0);
        stats->Upgrade(0);
        stats->Upgrade(1);
        for (int i = 0; i < 3; ++i) stats->Upgrade(3);
        stats->BestFloor = 7;
        RoutersFixture::SetUp();
    }
    // Parameters are written in name order, so expected strings must be alphabetical too. The
    // letter after "=" is the kind of the value: an integer that turned into a float would fail
    // even with the same number.
    static constexpr const char* kLevels = "jump=i2 multiplier=i3 protection=i0 speed=i1";
};

// StartRun() raises AttemptsCount from 0 to 1 before it dispatches StartGame, so the first run
// already reports attempt=i1. level_start carries the same number as its level.
TEST_F(GameRouter, TheFirstRunSendsGameStartThenLevelStartWithAttemptOne) {
    StartRun();
    EXPECT_EQ(TakeCalls(),
              Join({ToThree("GameStart attempt=i1 bestFloor=i7 jump=i2 multiplier=i3 protection=i0 speed=i1"),
                    {"appmetrica level_start level=i1"}}));
    // TakeCalls() above emptied the recorder, so the last call found next belongs to this second
    // run.
    StartRun();
    EXPECT_EQ(TakeCalls().back(), "appmetrica level_start level=i2");
}

TEST_F(GameRouter, JumpsAreCountedPerRunAndTheThirdAndLaterAreJumpThree) {
    StartRun();
    // Drops the events of the run start, leaving just the jumps to compare.
    TakeCalls();
    // Four verdicts meet three event names: the fourth jump must repeat JumpThree. The verdict
    // text arrives unchanged as result.
    for (const char* verdict : {"Perfect", "Nice", "Bad", "Fail"}) Signal<CharacterJumped>().Dispatch(verdict);
    EXPECT_EQ(TakeCalls(), Join({ToThree("JumpOne attempt=i1 bestFloor=i7 result=sPerfect"),
                                 ToThree("JumpTwo attempt=i1 bestFloor=i7 result=sNice"),
                                 ToThree("JumpThree attempt=i1 bestFloor=i7 result=sBad"),
                                 ToThree("JumpThree attempt=i1 bestFloor=i7 result=sFail")}));
    // A new start puts the jump count back, so the next jump is JumpOne again, now with
    // attempt=i2.
    StartRun();
    TakeCalls();
    Signal<CharacterJumped>().Dispatch("Nice");
    EXPECT_EQ(TakeCalls().front(), "firebase JumpOne attempt=i2 bestFloor=i7 result=sNice");
}

TEST_F(GameRouter, EachJetpackUseIsNumberedInItsRunWithWhereOnTheArcItStarted) {
    balance->SetJumpPeek(20.f);
    floors->firstFloorPosition = 0.f;
    balance->SetPerfectionScore(0.25f);
    StartRun();
    booster->Restore();  // a tank of 0.75 for this jump
    TakeCalls();
    // With the peak at 20 and the first floor at 0, height 15 gives 100 * (20 - 15) / 20 = 25, and
    // height 5 gives 75. The second argument (0.5, then 0.1) does not reach the event:
    // turboFullness stays at the 0.75 of the restored tank.
    Signal<StartingUsingBooster>().Dispatch({0.f, 15.f, 3.f}, 0.5f);
    Signal<StartingUsingBooster>().Dispatch({0.f, 5.f, 3.f}, 0.1f);
    const std::string common = "attempt=i1 bestFloor=i7 jump=i2 multiplier=i3 ";
    EXPECT_EQ(TakeCalls(),
              Join({ToThree("TurboUsed " + common +
                            "placeOfUse=i25 protection=i0 sequenceNumber=i1 speed=i1 turboFullness=f0.75"),
                    ToThree("TurboUsed " + common +
                            "placeOfUse=i75 protection=i0 sequenceNumber=i2 speed=i1 turboFullness=f0.75")}));
    StartRun();
    TakeCalls();
    // Height 20 is the peak itself, hence placeOfUse 0, and sequenceNumber is back at 1 because a
    // new run has started.
    Signal<StartingUsingBooster>().Dispatch({0.f, 20.f, 0.f}, 1.f);
    EXPECT_THAT(TakeCalls().front(), ::testing::HasSubstr("placeOfUse=i0 protection=i0 sequenceNumber=i1 "));
}

// The value is 100 * (peak - y) / (peak - firstFloor), rounded: the row {30, 10, 15} gives 100 *
// 15 / 20 = 75. Anything past 100 becomes 101, while a height above the peak simply goes negative,
// so 24 over a peak of 20 gives -20.
TEST(PlaceOfUse, ZeroAtTheTopOfTheArcHundredAtTheFirstFloorAndCappedBelowIt) {
    struct Case {
        float peak, firstFloor, y;
        std::int32_t expected;
    };
    // Where the value is too far below zero for 32 bits, as with y = 1e30, this bound is expected.
    // A height that is not a number counts as the top, 0.
    constexpr auto lowest = std::numeric_limits<std::int32_t>::min();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {20.f, 0.f, 20.f, 0},      {20.f, 0.f, 0.f, 100},     {20.f, 0.f, 24.f, -20},
        {20.f, 0.f, -200.f, 101},  {20.f, 0.f, -0.2f, 101},   {20.f, 0.f, -0.4f, 101},  // 101, 102: the cap
        {8.f, 0.f, 7.f, 12},       {8.f, 0.f, 5.f, 38},       {8.f, 0.f, 3.f, 62},      // 12.5, 37.5, 62.5: ties to even
        {30.f, 10.f, 15.f, 75},    {-5.f, -25.f, -10.f, 25},  {20.f, 0.f, 1e30f, lowest},
        // An arc without height: below it is capped, above it as low as it goes, at it the top.
        {5.f, 5.f, 0.f, 101},      {5.f, 5.f, 10.f, lowest},  {5.f, 5.f, 5.f, 0},
        {20.f, 0.f, nan, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GameAnalyticsEventRouter::PlaceOfUse(c.peak, c.firstFloor, c.y), c.expected)
            << "peak " << c.peak << " first floor " << c.firstFloor << " y " << c.y;
    }
}

// No run has been started, so attempt is 0 throughout. A price of zero is what marks an upgrade as
// paid by an ad (currency "ads"); a price above zero makes it "soft". Prices become integers by
// dropping the fraction, 1234.9 to 1234, and 5e12 stops at the largest 32-bit value, 2147483647.
TEST_F(GameRouter, AnUpgradeNamesItsParameterAndTellsCoinsFromAds) {
    struct Case {
        PlayerUpgrade upgrade;
        std::int32_t level;
        Amount spent;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {PlayerUpgrade::Jump, 3, Amount(0),
         Join({ToThree("Upgrade attempt=i0 bestFloor=i7 coinsSpent=i0 level=i3 parameter=sJump"),
               {"appmetrica upgrade currency=sads level=i3 name=sJump value=i0"}})},
        {PlayerUpgrade::Helmet, 2, Amount(1234.9),
         Join({ToThree("Upgrade attempt=i0 bestFloor=i7 coinsSpent=i1234 level=i2 parameter=sHelmet"),
               {"appmetrica upgrade currency=ssoft level=i2 name=sHelmet value=i1234"}})},
        {PlayerUpgrade::Multiplier, 9, Amount(5e12),
         Join({ToThree("Upgrade attempt=i0 bestFloor=i7 coinsSpent=i2147483647 level=i9 parameter=sMultiplier"),
               {"appmetrica upgrade currency=ssoft level=i9 name=sMultiplier value=i2147483647"}})},
        {PlayerUpgrade::Speed, 1, Amount(40),
         Join({ToThree("Upgrade attempt=i0 bestFloor=i7 coinsSpent=i40 level=i1 parameter=sSpeed"),
               {"appmetrica upgrade currency=ssoft level=i1 name=sSpeed value=i40"}})},
    };
    for (const auto& c : cases) {
        // The level reported is the one in the signal: Jump says 3 here although the fixture left
        // that stat at 2.
        Signal<StatsUpgraded>().Dispatch(c.upgrade, c.level, c.spent);
        EXPECT_EQ(TakeCalls(), c.expected);
    }
}

// One signal must give three kinds of event in this order. The two multipliers differ:
// RewardCollected and GameOver carry the upgrade level from the stats (3), level_finish the one
// from the run's results (1.5, then 1).
TEST_F(GameRouter, CollectingSendsGameOverRewardCollectedAndLevelFinish) {
    struct Case {
        const char* name;
        GameResults results;
        std::int32_t bestFloor;  // already counting the run
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"a record run", {9, Amount(1500), 1.5f}, 9,
         Join({ToThree("GameOver attempt=i1 bestFloor=i9 damage=a1.50k earnings=i1500 floor=i9 " + std::string(kLevels) +
                       " turboFullness=f0.75"),
               ToThree("RewardCollected amount=i4500 attempt=i1 bestFloor=i9 multiplier=i3 triple=bTrue"),
               {"appmetrica level_finish best_floor=i9 damage=a1.50k floor=i9 is_best=bTrue level=i1 multiplier=f1.5 "
                "result=swin reward=i4500"}})},
        {"a run that broke nothing", {0, Amount(0), 1.f}, 9,
         Join({ToThree("GameOver attempt=i1 bestFloor=i9 damage=a0 earnings=i1500 floor=i0 " + std::string(kLevels) +
                       " turboFullness=f0.75"),
               ToThree("RewardCollected amount=i4500 attempt=i1 bestFloor=i9 multiplier=i3 triple=bTrue"),
               {"appmetrica level_finish best_floor=i9 damage=a0 floor=i0 is_best=bFalse level=i1 multiplier=f1 "
                "result=slose reward=i4500"}})},
    };
    balance->SetPerfectionScore(0.25f);
    booster->Restore();
    // Started once for both cases, so each of them reports attempt and level 1.
    StartRun();
    for (const auto& c : cases) {
        TakeCalls();
        statistics->results = c.results;
        stats->BestFloor = c.bestFloor;
        // The arguments are the collected amount, the earnings before tripling (4500 = 3 * 1500)
        // and whether they were tripled. With the best floor already updated, floor 9 equal to
        // best 9 reads as a record and a win; floor 0 against 9 is neither.
        Signal<EarningsCollected>().Dispatch(4500, 1500, true);
        EXPECT_EQ(TakeCalls(), c.expected) << c.name;
    }
}

TEST_F(GameRouter, ATutorialStepCarriesThePlayersProgress) {
    StartRun();
    TakeCalls();
    Signal<TutorialStepCompleted>().Dispatch();
    // The whole list is compared, so this also checks that nothing goes to appmetrica for a
    // tutorial step.
    EXPECT_EQ(TakeCalls(), ToThree("TutorialStepComplete attempt=i1 bestFloor=i7 " + std::string(kLevels)));
}

// Slow motion (the tutorial's) must not stretch the time in game: the timer runs on real time.
TEST_F(GameRouter, TotalSecondsComesEveryFifteenSecondsOfRealTimeToEveryPlatform) {
    runtime.time().timeScale = 0.1f;
    // Beats fall at 15, 30 and 45 seconds; the fourth is still one second away. At a time scale of
    // 0.1, a timer on scaled time would have seen just 5.9 seconds and sent nothing.
    RealSeconds(59);
    EXPECT_THAT(TakeCalls(), ElementsAre("* TotalSeconds attempt=i0 bestFloor=i7 totalNow=i15",
                                         "* TotalSeconds attempt=i0 bestFloor=i7 totalNow=i30",
                                         "* TotalSeconds attempt=i0 bestFloor=i7 totalNow=i45"));
    RealSeconds(1);
    EXPECT_THAT(TakeCalls(), ElementsAre("* TotalSeconds attempt=i0 bestFloor=i7 totalNow=i60"));
    // Over a long session the beat stays on the start's fifteen seconds.
    runtime.time().timeScale = 1.f;
    // 600 seconds hold exactly 40 beats. Lateness carried over from beat to beat would push the
    // last one out of this window.
    RealSeconds(15 * 40);
    EXPECT_EQ(TakeCalls().size(), 40u);
}

TEST_F(GameRouter, AfterUnsubscribingNoSignalReachesTheRouter) {
    auto router = binder.GetInstance<Brisendo::Analytics::AnalyticEventsRouter>();
    ASSERT_TRUE(std::dynamic_pointer_cast<GameAnalyticsEventRouter>(router));
    // From here each of the game's signals is dispatched once, to show that none of the
    // subscriptions was left behind.
    router->Unsubscribe();
    StartRun();
    Signal<CharacterJumped>().Dispatch("Nice");
    Signal<StartingUsingBooster>().Dispatch({0.f, 1.f, 0.f}, 1.f);
    Signal<StatsUpgraded>().Dispatch(PlayerUpgrade::Jump, 1, Amount(5));
    Signal<EarningsCollected>().Dispatch(1, 1, false);
    Signal<TutorialStepCompleted>().Dispatch();
    EXPECT_THAT(TakeCalls(), IsEmpty());
    // An empty call list could also come from a listener that does nothing, so the signal itself
    // is asked as well.
    EXPECT_EQ(Signal<StartGame>().listenerCount(), 0u);
}

}  // namespace
