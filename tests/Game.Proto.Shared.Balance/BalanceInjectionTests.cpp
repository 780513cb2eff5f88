/*
 * Builds the balance services through the injection binder and checks that they find one another.
 * The first test binds configuration and player stats as ready values and the services as
 * singletons, then compares a few results that need the whole chain. The second leaves bindings
 * out and expects resolving to fail.
 */
#include "BalanceTestSupport.h"

#include <Game.Proto.Shared/JetpackBooster.h>
#include <Game.Proto.Shared/RewardsProvider.h>
#include <Game.Proto.Shared/UpgradeCostProvider.h>

#include <Inject/InjectionBinder.h>

#include <gtest/gtest.h>

namespace BalanceTests {
namespace {

// The services bound the way the gameplay module binds them: interfaces to single instances, over the
// configuration objects and the player's stats that other modules bind.
TEST(BalanceInjection, EveryServiceResolvesAsASingleInstanceOverTheBoundConfiguration) {
    BalanceFixture made;  // only for its configuration objects
    made.config->FloorHardness.Default = 40.f;
    made.config->Rewards.Base = 6.f;
    made.config->UpgradesPrice.Speed.BasePrice = 70.f;
    made.config->UpgradesPrice.Speed.Multiplier = 1.f;
    // Levels are given as jump, speed, helmet; only the jump level is raised here.
    made.SetLevels(2, 0, 0);

    Inject::InjectionBinder binder;
    // These are the fixture's own objects, so the services read the values set above.
    binder.Bind<ProtoConfig>().ToValue(made.config);
    binder.Bind<Game::Flow::GameSceneConfig>().ToValue(made.sceneConfig);
    binder.Bind<PlayerStats>().ToValue(made.stats);
    binder.Bind<IConstProvider>().To<ConstProvider>().ToSingleton();
    binder.Bind<IFloorHardnessProvider>().To<FloorHardnessProvider>().ToSingleton();
    binder.Bind<IRewardProvider>().To<RewardsProvider>().ToSingleton();
    binder.Bind<IUpgradesCostProvider>().To<UpgradeCostProvider>().ToSingleton();
    binder.Bind<IGameBalance>().To<BalanceMath>().ToSingleton();
    binder.Bind<JetpackBooster>().ToSingleton();

    auto balance = binder.GetInstance<IGameBalance>();
    // Asking twice has to give the same instance, or the jump state stored through one pointer
    // would be missing from the other.
    EXPECT_EQ(balance, binder.GetInstance<IGameBalance>());
    EXPECT_EQ(balance->PlayerStats(), made.stats);
    // Base height 11 plus JumpCoef 7 for each of two jump levels, 25 in all.
    EXPECT_EQ(balance->GetJumpHeight(), 11.f + 7.f * 2);
    // Breaking takes strictly more than the hardness of 40, so equal hit points fail and 40.5
    // succeeds.
    EXPECT_FALSE(balance->CanBreakFloor(3, 40.f));
    EXPECT_TRUE(balance->CanBreakFloor(3, 40.5f));
    EXPECT_EQ(binder.GetInstance<IConstProvider>()->MaxSpeed(), 25.f);
    EXPECT_EQ(binder.GetInstance<IRewardProvider>()->RewardForFloorLevel(0).Value(), 6.0);
    // With a multiplier of 1 the price at level 1 is the base price itself.
    EXPECT_EQ(binder.GetInstance<IUpgradesCostProvider>()->GetUpgradePrice(PlayerUpgrade::Speed, 1).Value(), 70.0);

    // The booster reads the same balance: its tank follows the jump stored there.
    auto booster = binder.GetInstance<JetpackBooster>();
    EXPECT_EQ(booster, binder.GetInstance<JetpackBooster>());
    // Stored through the balance and read by the booster on Restore: a score of -0.25 leaves 1 -
    // 0.25 = 0.75 of the tank.
    balance->SetPerfectionScore(-0.25f);
    booster->Restore();
    EXPECT_EQ(booster->MaxAmountOnThisRound(), 0.75f);
}

TEST(BalanceInjection, AMissingCollaboratorIsAnInjectionError) {
    Inject::InjectionBinder binder;
    binder.Bind<ProtoConfig>().ToValue(std::make_shared<ProtoConfig>());
    // Binding alone succeeds. The error is expected when the instance is asked for, as the other
    // services the balance needs are not bound.
    binder.Bind<IGameBalance>().To<BalanceMath>().ToSingleton();
    EXPECT_THROW(binder.GetInstance<IGameBalance>(), Inject::InjectionError);
}

}  // namespace
}  // namespace BalanceTests
