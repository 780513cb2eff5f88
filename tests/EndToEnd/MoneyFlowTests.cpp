// Money in the running game: rewards given as the game gives them, and a wallet record this build
// cannot play, across two lives of the game over one data directory.
#include <App/GameHost.h>
#include <Brisendo.Core/AppRoot.h>
#include <Brisendo.Currencies/Coins.h>
#include <Brisendo.Currencies/MoneyExt.h>
#include <Brisendo.Rewards/CurrencyReward.h>
#include <Brisendo.Rewards/IRewarder.h>
#include <Brisendo.Rewards/RewardOptions.h>
#include <Brisendo.Saves/SaveFileDump.h>
#include <Brisendo.Wallet/IWallet.h>
#include <Engine/Camera.h>
#include <Game.Flow/GameStartedAwaiter.h>
#include <TestSupport/LogCapture.h>
#include <TestSupport/BootedGame.h>
#include <TestSupport/TempDir.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

namespace {

using Brisendo::Currencies::Coins;
using Json = nlohmann::ordered_json;

struct MoneyFlowTest : ::testing::Test, TestSupport::BootedGame {
    void TearDown() override { Shutdown(); }
    double CoinBalance() {
        return context().GetInstance<Brisendo::Wallet::IWallet>()->GetAmountOf(Coins::Instance()).Value();
    }
    void Reward(std::shared_ptr<Brisendo::Rewards::RewardOptions> options, int coins, const std::string& info) {
        options->Reward = std::make_shared<Brisendo::Rewards::CurrencyReward>(
            Brisendo::Currencies::MoneyExt::Of<Coins>(coins), info);
        context().GetInstance<Brisendo::Rewards::IRewarder>()->GiveReward(options);
    }
    // The save file once the game has written one whose wallet holds `coins` (earlier writes, such
    // as the one at game start, may still hold less), or null.
    Json SaveWithCoins(double coins) {
        Json found;
        // Packed and stored on a worker thread: give it real time, frame by frame.
        RunUntil(
            [&] {
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
                if (!std::filesystem::exists(SaveFile())) return false;
                try {
                    const Json document = Json::parse(Brisendo::Saves::DumpSaveFile(SaveFile()));
                    if (document["Wallet"]["accounts"][0]["amount"] != coins) return false;
                    found = document;
                    return true;
                } catch (const std::exception&) {
                    return false;
                }
            },
            2000);
        return found;
    }
};

// Rewards given from the pointer or from a floor's place fly and pop up through the visual
// rewarder; with none bound in the game yet, they must still reach the wallet and the save.
TEST_F(MoneyFlowTest, RewardsGivenAsTheGameGivesThemReachTheWalletAndTheSave) {
    Boot();
    ASSERT_TRUE(RunUntilStarted());

    ASSERT_NO_THROW(Reward(std::make_shared<Brisendo::Rewards::RewardOptions>(), 5, "Level_complete_multiplier_1"));
    auto fromAFloor = std::make_shared<Brisendo::Rewards::RewardOptions>();
    if (Engine::Camera::main() != nullptr)
        fromAFloor->Particles = Brisendo::Rewards::OptionalPosition::AtPosition({0.f, -3.f, 0.f});
    ASSERT_NO_THROW(Reward(fromAFloor, 2, "Floor_1"));

    RunUntil([&] { return CoinBalance() >= 7; }, 600);
    EXPECT_EQ(CoinBalance(), 7);
    const Json saved = SaveWithCoins(7);
    ASSERT_TRUE(saved.is_object());
    EXPECT_EQ(saved["Wallet"]["accounts"][0]["currency"], "Coins");
}

// An account of a currency this build does not know (written by a newer build, say) takes no part
// in play, and every later save writes it back as it was.
TEST_F(MoneyFlowTest, AnAccountOfAnUnknownCurrencySurvivesTheNextSave) {
    Boot();
    ASSERT_TRUE(RunUntilStarted());
    auto atOnce = std::make_shared<Brisendo::Rewards::RewardOptions>();
    atOnce->Particles = Brisendo::Rewards::OptionalPosition::Empty();
    Reward(atOnce, 72, "Floor_9");
    Json document = SaveWithCoins(72);
    ASSERT_TRUE(document.is_object());
    host.reset();

    // The save of the newer build: a Gold account beside the coins, stored as text.
    document["Wallet"]["accounts"] = Json::parse(R"([{"currency": "Coins", "amount": 72.5, "spent": 3},
                                                     {"currency": "Gold", "amount": 40, "spent": 1.5}])");
    {
        const std::string text = document.dump();
        std::ofstream file(SaveFile(), std::ios::binary | std::ios::trunc);
        for (const char c : text) file << c << '\0';  // UTF-16LE, as a text save is stored
    }

    TestSupport::LogCapture log;
    Boot();
    ASSERT_TRUE(RunUntilStarted());
    EXPECT_TRUE(log.ContainsPart("account of the currency \"Gold\", which this build does not know"));
    EXPECT_EQ(CoinBalance(), 72.5);

    Reward(atOnce, 2, "Floor_2");
    const Json next = SaveWithCoins(74.5);
    ASSERT_TRUE(next.is_object());
    EXPECT_EQ(next["Wallet"], Json::parse(R"({"accounts": [{"currency": "Coins", "amount": 74.5, "spent": 3},
                                                          {"currency": "Gold", "amount": 40, "spent": 1.5}]})"));
}

}  // namespace
