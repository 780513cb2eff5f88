// The routers in the booted game: a run played with the game's signals, an ad asked of the
// advertiser and two upgrades bought end up in the four services' files with the dashboards' names and parameters.
#include <App/AnalyticsSummary.h>
#include <Brisendo.Advertising/AdInterfaces.h>
#include <Brisendo.Analytics/AnalyticEventsRouter.h>
#include <Brisendo.Currencies/Coins.h>
#include <Brisendo.Wallet/IWallet.h>
#include <Game.Analytics/GameAnalyticsEventRouter.h>
#include <Game.Proto.Shared/AdUpgradersProvider.h>
#include <Game.Proto.Shared/GameSignals.h>
#include <Game.Proto.Shared/PlayerStats.h>
#include <Game.Proto.Shared/PlayerUpgrader.h>
#include <TestSupport/BootedGame.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "GameEventFiles.h"

namespace {

using namespace Game::Proto::Shared;
using GameEventFiles::EventNames;
using GameEventFiles::EventsNamed;
using nlohmann::json;
using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::SizeIs;

// Combines the test base with the booted program, so a test can start the game, advance it, and
// read its data directory after shutdown.
struct GameEventsInTheGame : ::testing::Test, TestSupport::BootedGame {
    // Fetches a signal from the game's own context. It must be the instance the routers subscribed
    // to, or a dispatch would reach nobody.
    template <class S>
    S& Signal() {
        return *context().GetInstance<S>();
    }
};

// The position of the first `event` at or after `from` in `names`, or names.size().
std::size_t Find(const std::vector<std::string>& names, const std::string& event, std::size_t from = 0) {
    // Clamping `from` keeps the start iterator within the list. In a list of 5 names a miss
    // returns 5, and a search continued from there starts at the end and returns 5 again.
    return static_cast<std::size_t>(std::find(names.begin() + static_cast<std::ptrdiff_t>(std::min(from, names.size())),
                                              names.end(), event) -
                                    names.begin());
}

// Plays everything first, then shuts the game down, and only then reads the files. The checks rely
// on the exact number of runs, ads and upgrades made in the first half.
TEST_F(GameEventsInTheGame, ARunAndAnAdReachTheFourServicesFilesAsTheDashboardsExpect) {
    Boot();
    ASSERT_TRUE(RunUntilStarted());
    // The context hands the router out under its base type, but TotalSeconds is read further down
    // through the game's own type, hence the cast.
    auto router = std::dynamic_pointer_cast<Game::Analytics::GameAnalyticsEventRouter>(
        context().GetInstance<Brisendo::Analytics::AnalyticEventsRouter>());
    ASSERT_TRUE(router);

    // A run: start, a perfect jump, the jetpack, the end, the collection.
    Signal<StartGame>().Dispatch();
    Frames(2);
    Signal<CharacterJumped>().Dispatch("Perfect");
    Signal<StartingUsingBooster>().Dispatch({0.f, 0.f, 0.f}, 1.f);
    Signal<CompleteGame>().Dispatch();
    Frames(2);
    // The two sums come back in different events: 300 as the amount of RewardCollected and the
    // reward of level_finish, 100 as the earnings of GameOver.
    Signal<EarningsCollected>().Dispatch(300, 100, true);

    // An interstitial after the run, through the advertiser.
    auto advertiser = context().GetInstance<Brisendo::Advertising::IAdvertiser>();
    auto shown = advertiser->ShowInterstitialAd(std::string("Level_Complete"));
    // The ad finishes only while the game keeps running, so the test drives it until the task
    // completes or the limit is reached.
    ASSERT_TRUE(RunUntil([&] { return shown.IsCompleted(); }, 60 * 60));

    // Two upgrades: one paid with coins, one for a rewarded video (the wallet is empty again).
    auto upgrader = context().GetInstance<PlayerUpgrader>();
    auto wallet = context().GetInstance<Brisendo::Wallet::IWallet>();
    const auto& coins = Brisendo::Currencies::Coins::Instance();
    // Adds exactly the current price, so the Speed upgrade can be paid with coins.
    wallet->Add(Brisendo::Currencies::Money(coins, upgrader->GetUpgradePriceOf(PlayerUpgrade::Speed).Amount()), "test");
    auto paid = upgrader->Upgrade(PlayerUpgrade::Speed);
    ASSERT_TRUE(RunUntil([&] { return paid.IsCompleted(); }, 60));
    // Spends whatever is left. With coins in the wallet, the Helmet upgrade could be bought
    // instead of going through the video.
    wallet->Spend(Brisendo::Currencies::Money(coins, wallet->GetAmountOf(coins)), "test");
    auto adUpgrades = context().GetInstance<AdUpgradersProvider>();
    // The upgrade for an ad is not on offer at once, so wait for it before asking.
    ASSERT_TRUE(RunUntil([&] { return adUpgrades->CanUpgradeForAd(PlayerUpgrade::Helmet); }, 60 * 60));
    auto forAd = upgrader->Upgrade(PlayerUpgrade::Helmet);
    ASSERT_TRUE(RunUntil([&] { return forAd.IsCompleted(); }, 60 * 60));

    // The time in game, on the real-time clock.
    ASSERT_TRUE(RunUntil([&] { return router->TotalSeconds >= 15; }, 20 * 60));
    Shutdown();  // what the services still buffer is written at exit

    for (const char* service : GameEventFiles::kTagged) {
        SCOPED_TRACE(service);
        const bool texts = std::string(service) == "appsflyer";
        // AppsFlyer's file keeps values as text, and JSON does not treat "1" and 1 as equal, so
        // the expected value takes the service's form.
        const auto number = [&](int n) { return texts ? json(std::to_string(n)) : json(n); };
        const auto starts = EventsNamed(data.path(), service, "GameStart");
        ASSERT_THAT(starts, SizeIs(1));
        EXPECT_EQ(starts[0]["attempt"], number(1));
        const auto jumps = EventsNamed(data.path(), service, "JumpOne");
        // Further jumps may follow the dispatched one, so only the first is pinned. The booster
        // below is treated the same way.
        ASSERT_THAT(jumps, Not(IsEmpty()));
        EXPECT_EQ(jumps.front()["result"], "Perfect");
        const auto turbo = EventsNamed(data.path(), service, "TurboUsed");
        ASSERT_THAT(turbo, Not(IsEmpty()));
        EXPECT_TRUE(turbo.front().contains("placeOfUse"));
        EXPECT_EQ(turbo.front()["sequenceNumber"], number(1));
        const auto over = EventsNamed(data.path(), service, "GameOver");
        ASSERT_THAT(over, SizeIs(1));
        EXPECT_EQ(over[0]["earnings"], number(100));
        const auto collected = EventsNamed(data.path(), service, "RewardCollected");
        ASSERT_THAT(collected, SizeIs(1));
        EXPECT_EQ(collected[0]["amount"], number(300));
        // The flag is the text "True" for AppsFlyer and Firebase, and a real boolean only for
        // Facebook.
        EXPECT_EQ(collected[0]["triple"], texts ? json("True") : service == std::string("firebase") ? json("True") : json(true));
        EXPECT_THAT(EventsNamed(data.path(), service, "ShowAdInt"), SizeIs(1));
    }

    for (const char* service : GameEventFiles::kTagged) {
        SCOPED_TRACE(service);
        const auto upgrades = EventsNamed(data.path(), service, "Upgrade");
        ASSERT_THAT(upgrades, SizeIs(2));
        EXPECT_EQ(upgrades[0]["parameter"], "Speed");
        EXPECT_EQ(upgrades[1]["parameter"], "Helmet");
    }
    const auto upgrades = EventsNamed(data.path(), "appmetrica", "upgrade");
    ASSERT_THAT(upgrades, SizeIs(2));
    // The upgrade paid with coins reports "soft" and a positive price. The one paid with a video
    // reports "ads" and a value of 0.
    EXPECT_EQ(upgrades[0]["currency"], "soft");
    EXPECT_GT(upgrades[0]["value"].get<int>(), 0);
    EXPECT_EQ(upgrades[0]["level"], 1);
    EXPECT_EQ(upgrades[1]["currency"], "ads");
    EXPECT_EQ(upgrades[1]["value"], 0);
    EXPECT_EQ(upgrades[1]["name"], "Helmet");

    const auto levelStarts = EventsNamed(data.path(), "appmetrica", "level_start");
    ASSERT_THAT(levelStarts, SizeIs(1));
    EXPECT_EQ(levelStarts[0]["level"], 1);
    const auto finishes = EventsNamed(data.path(), "appmetrica", "level_finish");
    ASSERT_THAT(finishes, SizeIs(1));
    // Either outcome is accepted, since the test fixes what was collected and not whether the run
    // was won.
    EXPECT_TRUE(finishes[0]["result"] == "win" || finishes[0]["result"] == "lose") << finishes[0].dump();
    EXPECT_EQ(finishes[0]["reward"], 300);

    // The ad funnel in the advertiser's order, each step once.
    const auto names = EventNames(data.path(), "appmetrica");
    // Each search starts where the previous one ended, so the positions can only rise if the
    // events come in this order. If a step is missing, its position is names.size(), and a strict
    // comparison or the final ASSERT fails.
    const std::size_t available = Find(names, "video_ads_available");
    const std::size_t started = Find(names, "video_ads_started", available);
    const std::size_t watched = Find(names, "video_ads_watch", started);
    EXPECT_LT(available, started);
    EXPECT_LT(started, watched);
    ASSERT_LT(watched, names.size()) << ::testing::PrintToString(names);
    const auto watch = EventsNamed(data.path(), "appmetrica", "video_ads_watch");
    // The Helmet upgrade's rewarded video adds its own watch event later, so the interstitial is
    // the first entry.
    EXPECT_EQ(watch.at(0)["placement"], "Level_Complete");
    EXPECT_EQ(watch.at(0)["ad_type"], "interstitial");

    // The time in game reaches every service but AppsFlyer.
    for (const char* service : {"appmetrica", "facebook", "firebase"}) {
        const auto seconds = EventsNamed(data.path(), service, "TotalSeconds");
        ASSERT_THAT(seconds, Not(IsEmpty())) << service;
        EXPECT_EQ(seconds[0]["totalNow"], 15) << service;
    }
    EXPECT_THAT(EventNames(data.path(), "appsflyer"), Not(Contains("TotalSeconds")));

    // The developer's summary counts what the files hold.
    const std::string summary = App::AnalyticsSummary(data.path() / "analytics");
    EXPECT_THAT(summary, HasSubstr("firebase\n"));
    // The two leading spaces and the line end pin the whole line, so a count of 12 would not pass
    // for 1.
    EXPECT_THAT(summary, HasSubstr("  GameStart 1\n"));
    EXPECT_THAT(summary, HasSubstr("  level_start 1\n"));
    EXPECT_THAT(summary, HasSubstr("  level_finish 1\n"));
}

}  // namespace
