// Rewards paid the way a broken floor pays them, through the visual rewarder of the running
// gameplay scene: with no goal on screen (the scene's coin counter switched off) they are credited
// at once, and with a coin goal they fly to it and are credited when the first item lands; either
// way exactly once.
#include <App/GameHost.h>
#include <Brisendo.Core/AppRoot.h>
#include <Brisendo.Currencies/Coins.h>
#include <Brisendo.Currencies/MoneyExt.h>
#include <Brisendo.Rewards/CurrencyReward.h>
#include <Brisendo.Rewards/FlyingRewardItem.h>
#include <Brisendo.Rewards/IRewarder.h>
#include <Brisendo.Rewards/RewardGoals.h>
#include <Brisendo.Rewards/VisualRewarder.h>
#include <Brisendo.Wallet/AccountValueChanged.h>
#include <Brisendo.Wallet/IWallet.h>
#include <Engine/Camera.h>
#include <Engine/SceneObject.h>
#include <Engine/Ui/RectTransform.h>
#include <Game.Flow/GameStartedAwaiter.h>
#include <TestSupport/BootedGame.h>
#include <TestSupport/TempDir.h>
#include <gtest/gtest.h>

namespace {

using Brisendo::Currencies::Coins;
using Brisendo::Rewards::OptionalPosition;
using Brisendo::Rewards::RewardOptions;

struct VisualRewardFlowTest : ::testing::Test, TestSupport::BootedGame {
    Inject::Subscription changes;
    int balanceChanges = 0;

    void SetUp() override {
        Boot();
        ASSERT_TRUE(RunUntil([&] {
            return GameStarted() && context().TryGetInstance<Brisendo::Rewards::IVisualRewarder>();
        })) << "the gameplay scene's visual rewarder is bound once the game has started";
        changes = context().GetInstance<Brisendo::Wallet::AccountValueChanged>()->Subscribe(
            [this](const Brisendo::Wallet::AccountChangedArgs&) { ++balanceChanges; });
    }
    void TearDown() override {
        changes = {};
        Shutdown();
    }
    double CoinBalance() {
        return context().GetInstance<Brisendo::Wallet::IWallet>()->GetAmountOf(Coins::Instance()).Value();
    }
    // As a floor pays: default options, the items starting where the floor is.
    void PayAsAFloor(int coins, int level, Engine::Vector3 floor) {
        auto options = std::make_shared<RewardOptions>();
        options->Particles = OptionalPosition::AtPosition(floor);
        options->Reward = std::make_shared<Brisendo::Rewards::CurrencyReward>(
            Brisendo::Currencies::MoneyExt::Of<Coins>(coins), "Floor_" + std::to_string(level));
        context().GetInstance<Brisendo::Rewards::IRewarder>()->GiveReward(options);
    }
    std::size_t ItemsInFlight() {
        return host->runtime().FindObjectsOfType<Brisendo::Rewards::FlyingRewardItem>().size();
    }
};

TEST_F(VisualRewardFlowTest, WithNoGoalOnScreenAFloorsRewardIsCreditedAtOnceAndOnce) {
    ASSERT_NE(Engine::Camera::main(), nullptr);
    for (auto* goal : host->runtime().FindObjectsOfType<Brisendo::Rewards::RewardGoal>()) goal->sceneObject().SetActive(false);
    PayAsAFloor(4, 2, {0.f, -3.f, 0.f});
    EXPECT_EQ(CoinBalance(), 4);
    EXPECT_EQ(ItemsInFlight(), 0u);
    Frames(120);
    EXPECT_EQ(CoinBalance(), 4);
    EXPECT_EQ(balanceChanges, 1);
}

TEST_F(VisualRewardFlowTest, OnceACoinGoalExistsTheRewardFliesToItAndIsCreditedOnceWhenTheFirstItemLands) {
    // A coin counter at the top left of the rewards' canvas.
    auto* view = host->runtime().FindObjectOfType<Brisendo::Rewards::VisualRewarder>();
    ASSERT_NE(view, nullptr);
    Engine::SceneObject& counter = view->sceneObject().CreateChild("CoinCounter");
    auto& rect = Engine::RectTransform::Of(counter);
    rect.SetAnchors({0.f, 1.f}, {0.f, 1.f});
    rect.SetAnchoredPosition({120.f, -80.f});
    counter.AddComponent<Brisendo::Rewards::CurrencyRewardGoal>().currencyName = "Coins";

    PayAsAFloor(6, 3, {0.f, -3.f, 0.f});
    EXPECT_EQ(CoinBalance(), 0);
    EXPECT_GE(ItemsInFlight(), 1u);
    EXPECT_TRUE(RunUntil([&] { return CoinBalance() > 0; }, 120));
    EXPECT_EQ(CoinBalance(), 6);
    Frames(120);
    EXPECT_EQ(CoinBalance(), 6);
    EXPECT_EQ(balanceChanges, 1);
    EXPECT_EQ(ItemsInFlight(), 0u);
}

}  // namespace
