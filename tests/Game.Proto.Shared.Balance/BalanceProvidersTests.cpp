/*
 * Checks the objects that turn a ProtoConfig into upgrade prices, floor hardness, rewards and
 * constants. The tests go on changing the shared configuration after handing it to a provider, so
 * the expectations hold only while the providers read it at each call. Prices and rewards are
 * compared exactly, because they are summed in 32-bit floats and only then widened to double.
 * Negative or NaN results become 0, and a captured log shows that one warning covers a whole
 * series of them.
 */
#include "BalanceTestSupport.h"

#include <Game.Proto.Shared/EarningsMultiplier.h>
#include <Game.Proto.Shared/RewardsProvider.h>
#include <Game.Proto.Shared/UpgradeCostProvider.h>

#include <TestSupport/LogCapture.h>
#include <gtest/gtest.h>

#include <limits>

namespace BalanceTests {
namespace {

// Four of the five arguments are floats, so a swapped pair would compile unnoticed. The tests
// expect a price of (base + per level * tier) * multiplier, where the rise is added to the
// per-level part once the best floor has reached levelToRisePrice.
UpgradePriceConfig Curve(float basePrice, float pricePerLevel, float multiplier, int levelToRisePrice, float priceRise) {
    UpgradePriceConfig curve;
    curve.BasePrice = basePrice;
    curve.PricePerLevel = pricePerLevel;
    curve.Multiplier = multiplier;
    curve.LevelToRisePrice = levelToRisePrice;
    curve.PriceRise = priceRise;
    return curve;
}

// Member order matters: prices is built from config and stats, so both must be declared before it.
// All three exist before the constructor body runs, so the curves are filled in after the provider
// has received the configuration.
struct PricesFixture {
    PricesFixture() {
        // One curve per upgrade, told apart by their base prices.
        config->UpgradesPrice.Jump = Curve(10.f, 5.f, 2.f, 20, 3.f);
        // The threshold is 0 here, but a rise of 0 adds nothing, so these three curves simply give
        // base + tier at every best floor.
        config->UpgradesPrice.Speed = Curve(1000.f, 1.f, 1.f, 0, 0.f);
        config->UpgradesPrice.Protection = Curve(2000.f, 1.f, 1.f, 0, 0.f);
        config->UpgradesPrice.Multiplier = Curve(3000.f, 1.f, 1.f, 0, 0.f);
    }
    std::shared_ptr<ProtoConfig> config = std::make_shared<ProtoConfig>();
    std::shared_ptr<PlayerStats> stats = std::make_shared<PlayerStats>();
    UpgradeCostProvider prices{config, stats};
};

// Traces the price on both sides of the threshold. Tier 4 at best floor 19 costs (10 + 5 * 4) * 2
// = 60; at floor 20 the part per level becomes 5 + 3, which gives (10 + 8 * 4) * 2 = 84. The rise
// is a single step, so floor 500 still costs 84.
TEST(UpgradePrice, RisesOnceTheBestFloorReachesTheThresholdForTheWholePerLevelPart) {
    PricesFixture f;  // Jump: base 10, per level 5, multiplier 2, rise 3 from best floor 20
    struct Case {
        int bestFloor;
        int tier;
        double price;
    };
    // Tier 0 has no per-level part and leaves base * multiplier, 10 * 2 = 20.
    for (const Case& c : {Case{19, 1, 30.0}, Case{20, 1, 36.0}, Case{20, 4, 84.0}, Case{19, 4, 60.0}, Case{500, 4, 84.0}, Case{0, 0, 20.0}}) {
        f.stats->BestFloor = c.bestFloor;  // read at the call, not cached
        EXPECT_EQ(f.prices.GetJumpUpgradePrice(c.tier).Value(), c.price) << "best floor " << c.bestFloor << ", tier " << c.tier;
        // The curve asked directly, with the best floor passed in, must agree with the provider,
        // which takes the best floor from the stats.
        EXPECT_EQ(f.config->UpgradesPrice.Jump.GetPrice(c.tier, c.bestFloor), static_cast<float>(c.price));
    }
}

TEST(UpgradePrice, EachUpgradeUsesItsOwnCurveAndAnUnknownOneCostsNothing) {
    PricesFixture f;
    // Puts Jump at its threshold, so its level 1 costs (10 + 8) * 2 = 36.
    f.stats->BestFloor = 20;
    struct Case {
        PlayerUpgrade upgrade;
        double price;
    };
    // Helmet is priced from the Protection curve, although the names differ. The casts 4 and -1
    // match no known upgrade and must give 0 rather than an error or another upgrade's price.
    for (const Case& c : {Case{PlayerUpgrade::Jump, 36.0}, Case{PlayerUpgrade::Speed, 1001.0}, Case{PlayerUpgrade::Helmet, 2001.0},
                          Case{PlayerUpgrade::Multiplier, 3001.0}, Case{static_cast<PlayerUpgrade>(4), 0.0},
                          Case{static_cast<PlayerUpgrade>(-1), 0.0}}) {
        EXPECT_EQ(f.prices.GetUpgradePrice(c.upgrade, 1).Value(), c.price) << static_cast<int>(c.upgrade);
    }
    // The getters for a single upgrade must pick the same curves as the lookup by enum.
    EXPECT_EQ(f.prices.GetSpeedUpgradePrice(2).Value(), 1002.0);
    EXPECT_EQ(f.prices.GetProtectionUpgradePrice(2).Value(), 2002.0);
    EXPECT_EQ(f.prices.GetPriceMultiplierUpgradePrice(2).Value(), 3002.0);
}

// Near 1e8 neighbouring floats are 8 apart, so adding 3 rounds back to 1e8. Moving the price
// calculation to double would change configured prices and fail here.
TEST(UpgradePrice, IsComputedIn32BitFloatsBeforeItBecomesAnAmount) {
    PricesFixture f;
    f.config->UpgradesPrice.Speed = Curve(1e8f, 3.f, 1.f, 0, 0.f);
    // 1e8 + 3 has no float of its own: a wider computation would give 100000003.
    EXPECT_EQ(f.prices.GetSpeedUpgradePrice(1).Value(), 1e8);
    f.config->UpgradesPrice.Speed = Curve(0.f, 0.1f, 1.f, 0, 0.f);
    // 0.1f widened to double is slightly more than the double 0.1, so the expectation has to start
    // from the float as well.
    EXPECT_EQ(f.prices.GetSpeedUpgradePrice(1).Value(), static_cast<double>(0.1f));
}

TEST(FloorHardness, TakesTheFirstOverrideOfTheLevelElseTheDefault) {
    auto config = std::make_shared<ProtoConfig>();
    config->FloorHardness.Default = 2.f;
    // Level 3 is listed twice and the entries are unsorted, so the search has to respect list
    // order: 7 wins over the later 9.
    config->FloorHardness.FloorHardness = {{3, 7.f}, {1, 5.f}, {3, 9.f}};
    FloorHardnessProvider hardness(config);
    struct Case {
        int level;
        float hardness;
    };
    // Levels 0, 2, 4 and -1 have no entry: below the list, in its gap, above it and negative all
    // give the default of 2.
    for (const Case& c : {Case{3, 7.f}, Case{1, 5.f}, Case{0, 2.f}, Case{2, 2.f}, Case{4, 2.f}, Case{-1, 2.f}}) {
        EXPECT_EQ(hardness.GetFloorHardness(c.level), c.hardness) << c.level;
    }
    // Emptying the list behind the provider's back must show at the next call; level 3 would still
    // give 7 if the overrides had been copied.
    config->FloorHardness.FloorHardness.clear();
    config->FloorHardness.Default = 8.f;
    for (int level : {0, 1, 3, 1000}) EXPECT_EQ(hardness.GetFloorHardness(level), 8.f) << level;
}

TEST(FloorReward, IsTheBasePlusAPartPerLevel) {
    auto config = std::make_shared<ProtoConfig>();
    config->Rewards.Base = 5.f;
    config->Rewards.PerFloorLevel = 1.5f;
    RewardsProvider rewards(config);
    EXPECT_EQ(rewards.RewardForFloorLevel(0).Value(), 5.0);
    // 5 + 1.5 * 4 = 11, while level 0 above pays the base alone.
    EXPECT_EQ(rewards.RewardForFloorLevel(4).Value(), 11.0);
    config->Rewards.Base = 1e8f;
    config->Rewards.PerFloorLevel = 3.f;
    EXPECT_EQ(rewards.RewardForFloorLevel(1).Value(), 1e8);  // 32-bit sum, then widened
}

// The wallet refuses a negative or non-finite amount, so such a configured reward would fail every
// floor break half-way (and a negative price every purchase): they become 0, with one warning.
TEST(FloorReward, AConfiguredRewardBelowZeroOrNotFinitePaysNothingWithOneWarning) {
    // The capture has to exist before the first reward is asked for, or the warning would be
    // missed.
    TestSupport::LogCapture log;
    auto config = std::make_shared<ProtoConfig>();
    RewardsProvider rewards(config);
    config->Rewards.Base = 10.f;
    config->Rewards.PerFloorLevel = -2.f;
    // 10 - 2 * 5 is a valid 0 and must not warn; otherwise the one logged line would name level 5
    // instead of 9.
    EXPECT_EQ(rewards.RewardForFloorLevel(5).Value(), 0.0);   // exactly 0 is a reward like any other
    EXPECT_EQ(rewards.RewardForFloorLevel(9).Value(), 0.0);   // -8
    EXPECT_EQ(rewards.RewardForFloorLevel(4).Value(), 2.0);
    config->Rewards.Base = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(rewards.RewardForFloorLevel(1).Value(), 0.0);
    // An infinite reward pays 0, unlike an infinite price, which is kept.
    config->Rewards.Base = std::numeric_limits<float>::infinity();
    EXPECT_EQ(rewards.RewardForFloorLevel(1).Value(), 0.0);
    // Three calls were turned into 0 (-8, NaN and infinity), but only the first of them left a
    // line.
    const auto lines = log.lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, Engine::LogLevel::Warning);
    EXPECT_EQ(lines[0].text, "The configured reward for floor level 9 is -8: a reward below 0 or not a finite number pays 0 (logged once)");
}

TEST(UpgradePrice, AConfiguredPriceBelowZeroOrNotANumberCostsNothingWithOneWarning) {
    TestSupport::LogCapture log;
    PricesFixture f;
    f.config->UpgradesPrice.Speed = Curve(10.f, -4.f, 1.f, 0, 0.f);
    // 10 - 4 * 2 = 2 is still a valid price; one level further, 10 - 4 * 3 falls below 0.
    EXPECT_EQ(f.prices.GetSpeedUpgradePrice(2).Value(), 2.0);
    EXPECT_EQ(f.prices.GetSpeedUpgradePrice(3).Value(), 0.0);  // -2
    // Level 10 would come to -30. The lookup by enum must apply the same rule, without logging
    // again.
    EXPECT_EQ(f.prices.GetUpgradePrice(PlayerUpgrade::Speed, 10).Value(), 0.0);
    // NaN compares false with every number, so a check for "below 0" alone would let it through. A
    // second upgrade with a bad curve adds no second warning either.
    f.config->UpgradesPrice.Jump = Curve(std::numeric_limits<float>::quiet_NaN(), 1.f, 1.f, 0, 0.f);
    EXPECT_EQ(f.prices.GetJumpUpgradePrice(1).Value(), 0.0);
    // A price nobody can pay stays one.
    f.config->UpgradesPrice.Jump = Curve(std::numeric_limits<float>::infinity(), 1.f, 1.f, 0, 0.f);
    EXPECT_EQ(f.prices.GetJumpUpgradePrice(1).Value(), std::numeric_limits<double>::infinity());
    const auto lines = log.lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, Engine::LogLevel::Warning);
    EXPECT_EQ(lines[0].text, "The configured price of Speed level 3 is -2: a price below 0 or not a number costs 0 (logged once)");
}

TEST(ConstProvider, ReadsEveryConstantFromTheConfigurationAtTheCall) {
    auto config = std::make_shared<ProtoConfig>();
    ConstProvider constants(config);
    const IConstProvider& read = constants;
    EXPECT_EQ(read.MaxSpeed(), 0.f);  // nothing configured: 0, no fallback
    // A different value in every member, so that a property reading the wrong member shows.
    ConstantsConfig& c = config->Constants;
    c.DefaultHelmetHp = 1.5f;
    c.HelmetCoef = 2.5f;
    c.DefaultMaxHp = 3.5f;
    c.SpeedCoef = 4.5f;
    c.JumpCoef = 5.5f;
    c.DefaultMaxJumpHeight = 6.5f;
    c.MaxSpeed = 7.5f;
    c.SpeedHpCoef = 8.5f;
    c.DefaultAcceleration = 9.5f;
    c.DecelerationTime = 10.5f;
    c.BoosterMaxUseTime = 11.5f;
    c.BoosterMaxReplenishTime = 12.5f;
    c.BoosterDelayBeforeReplenish = 13.5f;
    c.MultiplierIncreasePerLevel = 14.5f;
    EXPECT_EQ(read.DefaultHelmetHp(), 1.5f);
    EXPECT_EQ(read.HelmetCoef(), 2.5f);
    EXPECT_EQ(read.DefaultMaxHp(), 3.5f);
    EXPECT_EQ(read.SpeedCoef(), 4.5f);
    EXPECT_EQ(read.JumpCoef(), 5.5f);
    EXPECT_EQ(read.DefaultMaxJumpHeight(), 6.5f);
    EXPECT_EQ(read.MaxSpeed(), 7.5f);
    EXPECT_EQ(read.SpeedHpCoef(), 8.5f);
    EXPECT_EQ(read.DefaultAcceleration(), 9.5f);
    EXPECT_EQ(read.DecelerationTime(), 10.5f);
    EXPECT_EQ(read.BoosterMaxUseTime(), 11.5f);
    EXPECT_EQ(read.BoosterMaxReplenishTime(), 12.5f);
    EXPECT_EQ(read.BoosterDelayBeforeReplenish(), 13.5f);
    EXPECT_EQ(read.MultiplierIncreasePerLevel(), 14.5f);
    // c refers into the shared configuration, so this write reaches the provider. At level 4 the
    // earnings multiplier is 1 + 0.25 * 4 = 2.
    c.MultiplierIncreasePerLevel = 0.25f;
    EXPECT_EQ(EarningsMultiplier(read, 4), 2.f);
}

}  // namespace
}  // namespace BalanceTests
