#include <App/GameHost.h>
#include <Brisendo.Core/AppRoot.h>
#include <Brisendo.Core/ModuleInstaller.h>
#include <Brisendo.Core/Registry.h>
#include <Brisendo.Currencies/Coins.h>
#include <Brisendo.Currencies/MoneyExt.h>
#include <Brisendo.Rewards/CurrencyReward.h>
#include <Brisendo.Rewards/IRewarder.h>
#include <Brisendo.Rewards/RewardOptions.h>
#include <Brisendo.Saves/SaveFileDump.h>
#include <Brisendo.Wallet/AccountValueChanged.h>
#include <Brisendo.Wallet/IWallet.h>
#include <Game.Flow/GameStartedAwaiter.h>
#include <TestSupport/LogCapture.h>
#include <TestSupport/BootedGame.h>
#include <TestSupport/TempDir.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <fstream>
#include <thread>

using ::testing::ElementsAre;
using Brisendo::Currencies::Coins;

namespace {

std::vector<Brisendo::Wallet::AccountChangedArgs> g_announced;

// A module of the test: it listens to the wallet from installation on, before anything is loaded.
struct WalletWatchInstaller : Brisendo::Core::ModuleInstaller {
    std::string Name() const override { return "Game.Tests.WalletWatch"; }
    Brisendo::Core::Priority Priority() const override { return Brisendo::Core::Priority::Low; }
    Inject::Subscription subscription;

protected:
    void ExecuteAfterBind() override {
        subscription = InjectionBinder->GetInstance<Brisendo::Wallet::AccountValueChanged>()->Subscribe(
            [](const Brisendo::Wallet::AccountChangedArgs& args) { g_announced.push_back(args); });
    }
};

// The test's own library, registered after the program's.
void RegisterTestLibrary(Brisendo::Core::Registry& registry) {
    registry.Library("Game.Tests").Installer<WalletWatchInstaller>();
}

// Two lives of the game over one data directory.
struct SaveFlowTest : ::testing::Test, TestSupport::BootedGame {
    void Boot() { BootedGame::Boot(ShippedAssets(), RegisterTestLibrary); }
    void TearDown() override { Shutdown(); }
    // Coins given at once, with neither flight nor pop-up.
    void GiveCoins(int amount) {
        auto options = std::make_shared<Brisendo::Rewards::RewardOptions>();
        options->Particles = Brisendo::Rewards::OptionalPosition::Empty();
        options->PopUp = Brisendo::Rewards::OptionalPosition::Empty();
        options->Reward = std::make_shared<Brisendo::Rewards::CurrencyReward>(
            Brisendo::Currencies::MoneyExt::Of<Coins>(amount), "Floor_3");
        context().GetInstance<Brisendo::Rewards::IRewarder>()->GiveReward(options);
    }
    double SavedCoins() const {
        if (!std::filesystem::exists(SaveFile())) return -1.0;
        const auto saved = nlohmann::ordered_json::parse(Brisendo::Saves::DumpSaveFile(SaveFile()));
        return saved["Wallet"]["accounts"][0]["amount"].get<double>();
    }
};

TEST_F(SaveFlowTest, TheFirstSaveHoldsEveryRecordAndTheNextStartLoadsItBack) {
    g_announced.clear();
    Boot();
    ASSERT_TRUE(RunUntilStarted());
    EXPECT_TRUE(g_announced.empty());  // a first start has nothing to announce

    // A coin reward given at once, with neither flight nor pop-up.
    auto options = std::make_shared<Brisendo::Rewards::RewardOptions>();
    options->Particles = Brisendo::Rewards::OptionalPosition::Empty();
    options->PopUp = Brisendo::Rewards::OptionalPosition::Empty();
    options->Reward = std::make_shared<Brisendo::Rewards::CurrencyReward>(
        Brisendo::Currencies::MoneyExt::Of<Coins>(7), "Floor_3");
    context().GetInstance<Brisendo::Rewards::IRewarder>()->GiveReward(options);
    // The save is packed and stored on a worker thread: give it real time, frame by frame. The
    // rewarder of the gameplay scene's floors asks for a save of its own when the game starts, so the
    // save that holds the reward may be the second one.
    const auto savedCoins = [&] {
        if (!std::filesystem::exists(SaveFile())) return -1.0;
        const auto saved = nlohmann::ordered_json::parse(Brisendo::Saves::DumpSaveFile(SaveFile()));
        return saved["Wallet"]["accounts"][0]["amount"].get<double>();
    };
    ASSERT_TRUE(RunUntil(
        [&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            return savedCoins() == 7.0;
        },
        2000));

    const auto document = nlohmann::ordered_json::parse(Brisendo::Saves::DumpSaveFile(SaveFile()));
    std::vector<std::string> members;
    for (const auto& [key, value] : document.items()) members.push_back(key);
    EXPECT_THAT(members, ElementsAre("header", "Wallet", "Ads", "PlayerStats", "Rewarder"));
    EXPECT_EQ(document["header"]["serializationVersion"], 8);
    EXPECT_TRUE(document["header"].contains("saveDate"));
    EXPECT_EQ(document["Wallet"]["accounts"][0]["currency"], "Coins");
    EXPECT_DOUBLE_EQ(document["Wallet"]["accounts"][0]["amount"].get<double>(), 7.0);
    EXPECT_EQ(document["Rewarder"], nlohmann::ordered_json::object());

    // The next start: the wallet announces its balance once, as an initialization.
    g_announced.clear();
    Boot();
    ASSERT_TRUE(RunUntilStarted());
    ASSERT_EQ(g_announced.size(), 1u);
    EXPECT_TRUE(g_announced[0].IsInitialization);
    EXPECT_DOUBLE_EQ(static_cast<double>(g_announced[0].Value), 7.0);
    EXPECT_DOUBLE_EQ(static_cast<double>(context().GetInstance<Brisendo::Wallet::IWallet>()->GetAmountOf(Coins::Instance())), 7.0);
}

TEST_F(SaveFlowTest, AChangeHeldInItsBurstWhenTheGameEndsIsSavedOnTheWayOut) {
    Boot();
    ASSERT_TRUE(RunUntilStarted());
    GiveCoins(7);
    ASSERT_TRUE(RunUntil([&] { return SavedCoins() == 7.0; }, 600));
    // Right after that save: the next change is held until its burst is over.
    GiveCoins(1);
    Frames(2);
    EXPECT_EQ(SavedCoins(), 7.0);
    Shutdown();
    Create();  // not booted: the engine that reads the file, and nothing that writes it
    EXPECT_EQ(SavedCoins(), 8.0) << "the last change of the session was lost";
}

TEST_F(SaveFlowTest, ADamagedSaveFileIsReportedAndTheGameStillStarts) {
    std::filesystem::create_directories(data.path());
    std::ofstream(SaveFile(), std::ios::binary) << "definitely not a save";
    TestSupport::LogCapture log;
    Boot();
    EXPECT_TRUE(RunUntilStarted());
    EXPECT_TRUE(log.Contains("Can not decrypt save. May be, raw data is a text string"));
}

}  // namespace
