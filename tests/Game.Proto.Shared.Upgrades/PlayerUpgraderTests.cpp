// Buying upgrade levels: with coins when the wallet can pay, for a rewarded video otherwise, one
// video at a time.
#include <gmock/gmock.h>

#include <cmath>
#include <limits>

#include "UpgradesTestSupport.h"

namespace UpgradesTests {
namespace {

using ::testing::ElementsAre;
using ::testing::Pair;

struct PlayerUpgraderTest : ::testing::Test, UpgradesWorld {};
// Cases that each need a world of their own.
using PlayerUpgraderCases = ::testing::Test;

struct UpgradeCase {
    PlayerUpgrade upgrade;
    const char* name;
    double pricePerLevel;
};
const UpgradeCase kUpgrades[] = {{PlayerUpgrade::Jump, "Jump", 10.0},
                                 {PlayerUpgrade::Speed, "Speed", 20.0},
                                 {PlayerUpgrade::Helmet, "Helmet", 30.0},
                                 {PlayerUpgrade::Multiplier, "Multiplier", 40.0}};

TEST_F(PlayerUpgraderTest, TheNextLevelCostsItsOwnCurveAtTheLevelBeingBought) {
    for (const auto& c : kUpgrades) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(upgrader()->GetUpgradePriceOf(c.upgrade).Amount().Value(), c.pricePerLevel);
        stats->Upgrade(static_cast<int>(c.upgrade));
        stats->Upgrade(static_cast<int>(c.upgrade));
        const Money price = upgrader()->GetUpgradePriceOf(c.upgrade);
        EXPECT_EQ(price.Amount().Value(), 3 * c.pricePerLevel);
        EXPECT_EQ(price.Type(), &Coins::Instance());
    }
    EXPECT_TRUE(std::isinf(upgrader()->GetUpgradePriceOf(static_cast<PlayerUpgrade>(4)).Amount().Value()));
    EXPECT_TRUE(std::isinf(upgrader()->GetUpgradePriceOf(static_cast<PlayerUpgrade>(-1)).Amount().Value()));
}

// Coins pay when they suffice: the price is spent under the upgrade's name and the level bought,
// the level rises and is announced with what it cost; no video is offered.
TEST_F(PlayerUpgraderTest, ALevelThatTheWalletCanPayForIsBoughtWithCoins) {
    for (const auto& c : kUpgrades) {
        SCOPED_TRACE(c.name);
        stats->Upgrade(static_cast<int>(c.upgrade));  // buying level 2
        advertiser->rewardedReady = true;
        GiveCoins(2 * c.pricePerLevel + 1);
        Forget();

        auto purchase = upgrader()->Upgrade(c.upgrade);
        EXPECT_TRUE(purchase.IsCompleted());
        EXPECT_FALSE(purchase.IsFaulted());
        EXPECT_EQ(Level(c.upgrade), 2);
        EXPECT_THAT(transactions,
                    ElementsAre(Pair(std::string("Upgrade") + c.name + "_2", -2 * c.pricePerLevel)));
        EXPECT_THAT(levelsBought, ElementsAre(std::make_tuple(c.upgrade, 2, 2 * c.pricePerLevel)));
        EXPECT_EQ(coins(), 1.0);
        EXPECT_EQ(saveRequests, 1);  // the wallet's, for the spending
        EXPECT_TRUE(advertiser->shown.empty());
        wallet()->Spend(Money(Coins::Instance(), coins()), "test");
    }
}

// Without the coins, the level is free for a video watched to the end, and asks for a save of its
// own since nothing was spent; any other end of the video leaves everything as it was.
TEST(PlayerUpgraderCases, ALevelTheWalletCannotPayForIsGivenOnlyForAWatchedVideo) {
    const struct {
        AdWatchResult result;
        bool given;
    } cases[] = {{AdWatchResult::Watched, true},
                 {AdWatchResult::Closed, false},
                 {AdWatchResult::NotAvailable, false},
                 {AdWatchResult::Disabled, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.result));
        UpgradesWorld world;
        world.GiveCoins(29);  // level 1 of the helmet costs 30
        world.advertiser->rewardedReady = true;
        world.Forget();

        auto purchase = world.upgrader()->Upgrade(PlayerUpgrade::Helmet);
        EXPECT_FALSE(purchase.IsCompleted());  // the video is on screen
        EXPECT_EQ(world.advertiser->shown, std::vector<std::string>{"Helmet"});
        EXPECT_EQ(world.Level(PlayerUpgrade::Helmet), 0);
        world.advertiser->End(c.result);

        EXPECT_TRUE(purchase.IsCompleted());
        EXPECT_FALSE(purchase.IsFaulted());
        EXPECT_EQ(world.Level(PlayerUpgrade::Helmet), c.given ? 1 : 0);
        if (c.given) {
            EXPECT_THAT(world.levelsBought, ElementsAre(std::make_tuple(PlayerUpgrade::Helmet, 1, 0.0)));
        } else {
            EXPECT_TRUE(world.levelsBought.empty());
        }
        EXPECT_EQ(world.saveRequests, c.given ? 1 : 0);
        EXPECT_EQ(world.coins(), 29.0);
        EXPECT_TRUE(world.transactions.empty());
    }
}

TEST_F(PlayerUpgraderTest, WithoutCoinsOrAReadyVideoAClickDoesNothing) {
    GiveCoins(5);
    Forget();
    auto purchase = upgrader()->Upgrade(PlayerUpgrade::Jump);
    EXPECT_TRUE(purchase.IsCompleted());
    EXPECT_FALSE(purchase.IsFaulted());
    EXPECT_TRUE(advertiser->shown.empty());
    EXPECT_EQ(Level(PlayerUpgrade::Jump), 0);
    EXPECT_TRUE(levelsBought.empty());
    EXPECT_EQ(saveRequests, 0);
    EXPECT_EQ(coins(), 5.0);
}

// Two quick clicks on two upgrades the player cannot pay for: the second video waits for the
// first to end, and is asked for only if a video is still ready then.
TEST(PlayerUpgraderCases, TwoQuickVideoPurchasesAreServedOneAtATime) {
    for (const bool readyAfterTheFirst : {true, false}) {
        SCOPED_TRACE(readyAfterTheFirst ? "still ready" : "none left");
        UpgradesWorld world;
        world.advertiser->rewardedReady = true;
        auto first = world.upgrader()->Upgrade(PlayerUpgrade::Jump);
        auto second = world.upgrader()->Upgrade(PlayerUpgrade::Speed);
        EXPECT_EQ(world.advertiser->shown, std::vector<std::string>{"Jump"});
        EXPECT_TRUE(world.ads()->IsShowingAd());
        EXPECT_FALSE(second.IsCompleted());

        world.advertiser->rewardedReady = readyAfterTheFirst;
        world.advertiser->End(AdWatchResult::Watched);
        EXPECT_TRUE(first.IsCompleted());
        EXPECT_EQ(world.Level(PlayerUpgrade::Jump), 1);
        if (readyAfterTheFirst) {
            EXPECT_EQ(world.advertiser->shown, (std::vector<std::string>{"Jump", "Speed"}));
            EXPECT_FALSE(second.IsCompleted());
            world.advertiser->End(AdWatchResult::Watched);
        } else {
            EXPECT_EQ(world.advertiser->shown, std::vector<std::string>{"Jump"});
        }
        EXPECT_TRUE(second.IsCompleted());
        EXPECT_FALSE(world.ads()->IsShowingAd());
        EXPECT_EQ(world.Level(PlayerUpgrade::Speed), readyAfterTheFirst ? 1 : 0);
        EXPECT_EQ(world.saveRequests, readyAfterTheFirst ? 2 : 1);
    }
}

// Three waiting behind one: each is served in turn, none two at once.
TEST_F(PlayerUpgraderTest, RequestsWaitingForTheSameVideoTakeTurnsAfterIt) {
    advertiser->rewardedReady = true;
    auto first = upgrader()->Upgrade(PlayerUpgrade::Jump);
    auto second = upgrader()->Upgrade(PlayerUpgrade::Speed);
    auto third = upgrader()->Upgrade(PlayerUpgrade::Multiplier);
    for (std::size_t onScreen = 1; onScreen <= 3; ++onScreen) {
        EXPECT_EQ(advertiser->shown.size(), onScreen);
        EXPECT_EQ(advertiser->onScreen.size(), 1u);
        advertiser->End(AdWatchResult::Watched);
    }
    EXPECT_EQ(advertiser->shown, (std::vector<std::string>{"Jump", "Speed", "Multiplier"}));
    EXPECT_TRUE(first.IsCompleted() && second.IsCompleted() && third.IsCompleted());
    EXPECT_EQ(Level(PlayerUpgrade::Jump) + Level(PlayerUpgrade::Speed) + Level(PlayerUpgrade::Multiplier), 3);
}

// An advertiser that fails (while showing, or when asked) fails that purchase with its error and
// gives nothing; the requests after it are still served.
TEST_F(PlayerUpgraderTest, AFailedVideoGivesNothingAndDoesNotHoldTheNextOne) {
    advertiser->rewardedReady = true;
    auto failing = upgrader()->Upgrade(PlayerUpgrade::Jump);
    auto next = upgrader()->Upgrade(PlayerUpgrade::Speed);
    advertiser->Fail();
    EXPECT_TRUE(failing.IsFaulted());
    EXPECT_EQ(Level(PlayerUpgrade::Jump), 0);
    EXPECT_EQ(advertiser->shown, (std::vector<std::string>{"Jump", "Speed"}));
    advertiser->End(AdWatchResult::Watched);
    EXPECT_EQ(Level(PlayerUpgrade::Speed), 1);

    advertiser->failsToShow = true;
    auto refused = upgrader()->Upgrade(PlayerUpgrade::Helmet);
    EXPECT_TRUE(refused.IsFaulted());
    EXPECT_FALSE(ads()->IsShowingAd());
    EXPECT_EQ(Level(PlayerUpgrade::Helmet), 0);
    EXPECT_EQ(saveRequests, 1);
    (void)failing.Exception();
    (void)refused.Exception();
}

// A value that names no upgrade, or an upgrade already at the highest level a save can hold,
// takes neither coins nor a video.
TEST_F(PlayerUpgraderTest, ALevelThatCannotBeHadIsRefusedBeforeAnythingIsSpent) {
    PlayerStatsData topped;
    topped.ParamsLevels = {std::numeric_limits<std::int32_t>::max(), 0, 0, 0};
    stats->Deserialize(topped, {});
    GiveCoins(1000);
    advertiser->rewardedReady = true;
    Forget();
    for (const PlayerUpgrade upgrade : {static_cast<PlayerUpgrade>(7), PlayerUpgrade::Jump}) {
        SCOPED_TRACE(static_cast<int>(upgrade));
        EXPECT_FALSE(upgrader()->HasNextLevel(upgrade));
        EXPECT_TRUE(std::isinf(upgrader()->GetUpgradePriceOf(upgrade).Amount().Value()));
        auto purchase = upgrader()->Upgrade(upgrade);
        EXPECT_TRUE(purchase.IsFaulted());
        EXPECT_THROW(purchase.GetResult(), std::invalid_argument);
    }
    EXPECT_EQ(Level(PlayerUpgrade::Jump), std::numeric_limits<std::int32_t>::max());
    EXPECT_TRUE(advertiser->shown.empty());
    EXPECT_TRUE(transactions.empty());
    EXPECT_TRUE(levelsBought.empty());
    EXPECT_TRUE(upgrader()->HasNextLevel(PlayerUpgrade::Speed));
}

TEST_F(PlayerUpgraderTest, TheProviderRelaysTheAdvertisersAvailabilityUntilTheListenerGoes) {
    std::vector<bool> heard;
    Inject::Subscription listener =
        ads()->AddAvailabilityChanged([&](bool available) { heard.push_back(available); });
    advertiser->rewarded.Dispatch(true);
    advertiser->rewarded.Dispatch(false);
    ads()->RemoveAvailabilityChanged(listener);
    advertiser->rewarded.Dispatch(true);
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
    EXPECT_EQ(AdUpgradersProvider::PlacementFor(PlayerUpgrade::Multiplier), "Multiplier");
}

}  // namespace
}  // namespace UpgradesTests
