// Upgrades in the running game: levels bought with coins or for a video survive the end of the
// game, and the start screen's buttons buy them through the input path.
#include <App/GameHost.h>
#include <Brisendo.Advertising/AdInterfaces.h>
#include <Brisendo.Currencies/Coins.h>
#include <Brisendo.Currencies/Money.h>
#include <Brisendo.Saves/SaveFileDump.h>
#include <Brisendo.Wallet/IWallet.h>
#include <Engine/Ui/Button.h>
#include <Engine/Ui/RectTransform.h>
#include <Engine/Ui/Text.h>
#include <Game.Proto.Shared/PlayerStats.h>
#include <Game.Proto.Shared/PlayerUpgrader.h>
#include <Game.Proto.Shared/StartGameWindow.h>
#include <Game.Proto.Shared/UpgradeButton.h>
#include <TestSupport/BootedGame.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <thread>

namespace {

using namespace Game::Proto::Shared;
using Brisendo::Currencies::Coins;
using Json = nlohmann::ordered_json;

struct UpgradeGame : TestSupport::BootedGame {
    std::shared_ptr<PlayerStats> Stats() { return context().GetInstance<PlayerStats>(); }
    std::shared_ptr<Brisendo::Wallet::IWallet> Wallet() {
        return context().GetInstance<Brisendo::Wallet::IWallet>();
    }
    double CoinBalance() { return Wallet()->GetAmountOf(Coins::Instance()).Value(); }
    // The save on disk, once one satisfies `accept` (packed and stored on a worker thread: real time
    // is given frame by frame).
    bool SaveOnDisk(const std::function<bool(const Json&)>& accept) {
        return RunUntil(
            [&] {
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
                if (!std::filesystem::exists(SaveFile())) return false;
                try {
                    return accept(Json::parse(Brisendo::Saves::DumpSaveFile(SaveFile())));
                } catch (const std::exception&) {
                    return false;
                }
            },
            3000);
    }
    // A tap on the button where the player sees it.
    void Tap(Engine::Button& button) {
        const Engine::Rect rect = button.rectTransform().GetScreenRect();
        const Engine::Vector2 centre{rect.x + rect.width / 2.f, rect.y + rect.height / 2.f};
        runtime().input().QueuePointer(true, centre);
        host->RunFrame();
        runtime().input().QueuePointer(false, centre);
        host->RunFrame();
    }
};

// Boot, buy, end the game at once, boot again: the level is there. A level paid with coins is in
// the save the spending asks for; one given for a watched video asks for its own.
TEST(UpgradeFlowTest, ALevelBoughtWithCoinsOrForAVideoOutlivesTheGame) {
    for (const bool forAVideo : {false, true}) {
        SCOPED_TRACE(forAVideo ? "for a video" : "with coins");
        UpgradeGame game;
        game.Boot();
        ASSERT_TRUE(game.RunUntilStarted());
        // The save of the start is written first, so that only the purchase's own can hold the level.
        ASSERT_TRUE(game.SaveOnDisk([](const Json&) { return true; }));
        auto upgrader = game.context().GetInstance<PlayerUpgrader>();
        if (forAVideo) {
            auto advertiser = game.context().GetInstance<Brisendo::Advertising::IAdvertiser>();
            ASSERT_TRUE(game.RunUntil(
                [&] { return advertiser->HasRewardedVideoAndNotCapped(std::string("Helmet")); }));
            ASSERT_FALSE(game.Wallet()->CanSpend(upgrader->GetUpgradePriceOf(PlayerUpgrade::Helmet)));
        } else {
            game.Wallet()->Add(upgrader->GetUpgradePriceOf(PlayerUpgrade::Helmet), "test");
        }
        auto purchase = upgrader->Upgrade(PlayerUpgrade::Helmet);
        // Headless, the house ad closes itself after its countdown, as if watched.
        ASSERT_TRUE(game.RunUntil([&] { return purchase.IsCompleted(); }, 20 * 60))
            << "the video never ended";
        ASSERT_FALSE(purchase.IsFaulted());
        ASSERT_EQ(game.Stats()->ProtectionLevel(), 1);
        game.Frames(1);  // the frame's save is made at its end; the shut-down finishes writing it
        game.Shutdown();

        game.Boot();
        ASSERT_TRUE(game.RunUntilStarted());
        EXPECT_EQ(game.Stats()->ProtectionLevel(), 1);
        EXPECT_EQ(game.CoinBalance(), 0.0);
    }
}

// From the second life on the start screen offers the four upgrades; a tap on one buys it and does
// not start the run.
TEST(UpgradeFlowTest, TheStartScreenButtonsBuyThroughTheInputPath) {
    UpgradeGame game;
    game.Boot();
    ASSERT_TRUE(game.RunUntilStarted());
    EXPECT_TRUE(
        game.runtime().FindObjectsOfType<UpgradeButton>().empty());  // nothing to buy before a first run
    game.Stats()->AttemptsCount = 1;
    game.Wallet()->Add(Brisendo::Currencies::Money(Coins::Instance(), 1000), "test");
    game.Wallet()->Spend(Brisendo::Currencies::Money(Coins::Instance(), 0), "test");  // asks for a save
    ASSERT_TRUE(
        game.SaveOnDisk([](const Json& saved) { return saved["PlayerStats"]["AttemptsCount"] == 1; }));
    game.Shutdown();

    game.Boot();
    ASSERT_TRUE(game.RunUntilStarted());
    ASSERT_TRUE(game.RunUntil([&] { return game.runtime().FindObjectsOfType<UpgradeButton>().size() == 4; }));
    UpgradeButton* jump = nullptr;
    for (UpgradeButton* button : game.runtime().FindObjectsOfType<UpgradeButton>()) {
        if (button->upgradeType == PlayerUpgrade::Jump) jump = button;
    }
    ASSERT_NE(jump, nullptr);
    EXPECT_EQ(jump->upgradeLevel->text(), "LVL 1");
    Engine::Ref<UpgradeButton> view = jump;
    const double price = jump->Price().Amount().Value();
    ASSERT_LE(price, 1000.0);
    // The level fader covers the screen at first and takes the taps until it has faded.
    ASSERT_TRUE(game.RunUntil([&] {
        if (game.Stats()->JumpLevel() == 0) game.Tap(*view->button);
        return game.Stats()->JumpLevel() != 0;
    }));
    EXPECT_EQ(game.Stats()->JumpLevel(), 1);
    EXPECT_EQ(game.CoinBalance(), 1000.0 - price);
    EXPECT_EQ(view->upgradeLevel->text(), "LVL 2");
    EXPECT_NE(game.runtime().FindObjectOfType<StartGameWindow>(), nullptr);
    EXPECT_EQ(game.Stats()->AttemptsCount, 1);
}

}  // namespace
