// A run framed by its windows in the running game, played with the game's signals: the start
// window, the results window one second of real time after the run, collect, the fader and a
// fresh scene.
#include <App/GameHost.h>
#include <Brisendo.Advertising/Signals.h>
#include <Brisendo.Core/AppRoot.h>
#include <Brisendo.Ui/InfoPopUp.h>
#include <Brisendo.Ui/UiBuilder.h>
#include <Brisendo.Currencies/Coins.h>
#include <Brisendo.Wallet/AccountValueChanged.h>
#include <Brisendo.Wallet/IWallet.h>
#include <Engine/Ui/Button.h>
#include <Engine/Ui/CanvasGroup.h>
#include <Engine/Ui/RectTransform.h>
#include <Engine/Ui/Text.h>
#include <Game.Flow/GameStartedAwaiter.h>
#include <Game.Flow/Signals.h>
#include <Game.Proto.Shared/GameSignals.h>
#include <Game.Proto.Shared/InGameWindow.h>
#include <Game.Proto.Shared/LevelFader.h>
#include <Game.Proto.Shared/PlayerStats.h>
#include <Game.Proto.Shared/ResultsWindow.h>
#include <Game.Proto.Shared/StartGameWindow.h>
#include <TestSupport/BootedGame.h>
#include <TestSupport/LogCapture.h>
#include <TestSupport/TempDir.h>
#include <gtest/gtest.h>

#include <functional>
#include <tuple>
#include <vector>

namespace {

using namespace Game::Proto::Shared;

struct RunWindowFlowTest : ::testing::Test, TestSupport::BootedGame {
    TestSupport::LogCapture log;

    void SetUp() override {
        Boot();
        ASSERT_TRUE(RunUntilStarted());
    }
    void TearDown() override { Shutdown(); }
    bool RunUntil(const std::function<bool()>& condition, int limit = 900) { return BootedGame::RunUntil(condition, limit); }
    template <class S>
    S& Signal() {
        return *context().GetInstance<S>();
    }
    double Coins() {
        return context()
            .GetInstance<Brisendo::Wallet::IWallet>()
            ->GetAmountOf(Brisendo::Currencies::Coins::Instance())
            .Value();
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

TEST_F(RunWindowFlowTest, ARunGoesFromTheStartWindowThroughTheResultsToAFreshScene) {
    auto stats = context().GetInstance<PlayerStats>();
    stats->Upgrade(static_cast<int>(PlayerUpgrade::Multiplier));  // x1.25 with the shipped constants
    Engine::Ref<LevelFader> fader = runtime().FindObjectOfType<LevelFader>();
    ASSERT_TRUE(fader);
    ASSERT_TRUE(RunUntil([&] { return fader->Opacity() == 0.f; }));
    EXPECT_FALSE(fader->GetComponent<Engine::CanvasGroup>()->blocksRaycasts());

    Engine::Ref<StartGameWindow> start = runtime().FindObjectOfType<StartGameWindow>();
    ASSERT_TRUE(start);
    EXPECT_EQ(start->bestScore->text(), "0");
    std::vector<std::int32_t> attempts;
    auto reader = Signal<StartGame>().Subscribe([&] { attempts.push_back(stats->AttemptsCount); });
    Tap(*start->startButton);
    EXPECT_EQ(attempts, std::vector<std::int32_t>{1});
    host->RunFrame();
    EXPECT_FALSE(start);
    EXPECT_NE(runtime().FindObjectOfType<InGameWindow>(), nullptr);

    Signal<FloorDestroyed>().Dispatch(0, 0);
    Signal<DamageDealt>().Dispatch(Brisendo::Currencies::Amount(100.0));
    const double coinsBefore = Coins();
    runtime().time().timeScale = 0.25f;  // the results must not wait for a slowed game
    Signal<CompleteGame>().Dispatch();
    const double completedAt = runtime().time().unscaledTimeAsDouble;
    ASSERT_TRUE(RunUntil([&] { return runtime().FindObjectOfType<ResultsWindow>() != nullptr; }));
    EXPECT_NEAR(runtime().time().unscaledTimeAsDouble - completedAt, 1.0, 0.05);
    runtime().time().timeScale = 1.f;
    Engine::Ref<ResultsWindow> results = runtime().FindObjectOfType<ResultsWindow>();
    EXPECT_EQ(results->multiplier->text(), "X1.25");
    EXPECT_EQ(results->totalEarnings->text(), "125");
    EXPECT_TRUE(results->newBestFloorIndicator->activeSelf());
    EXPECT_EQ(stats->BestFloor, 1);
    // The house ads have a video loaded by now: the offer to triple is shown.
    EXPECT_TRUE(results->tripleEarningsButton->sceneObject().activeSelf());

    std::vector<std::tuple<std::int32_t, std::int32_t, bool>> collected;
    auto earnings = Signal<EarningsCollected>().Subscribe(
        [&](std::int32_t total, std::int32_t game, bool bonus) { collected.emplace_back(total, game, bonus); });
    std::vector<float> coverAtRestart;
    auto restart = Signal<Game::Flow::RestartGame>().Subscribe([&] {
        coverAtRestart.push_back(runtime().FindObjectOfType<LevelFader>()->Opacity());
    });
    // The collect button takes taps once it has faded in.
    Tap(*results->collectButton);
    EXPECT_TRUE(collected.empty());
    host->RunFrames(200);
    Tap(*results->collectButton);
    EXPECT_EQ(collected, (std::vector<std::tuple<std::int32_t, std::int32_t, bool>>{{125, 125, false}}));
    // The collected coins fly to the coin counter and are credited when the first one lands.
    EXPECT_TRUE(RunUntil([&] { return Coins() > coinsBefore; }, 120));
    EXPECT_DOUBLE_EQ(Coins() - coinsBefore, 25.0);

    ASSERT_TRUE(RunUntil([&] { return !fader; }));
    EXPECT_EQ(coverAtRestart, std::vector<float>{1.f});
    ASSERT_TRUE(RunUntil([&] {
        auto* fresh = runtime().FindObjectOfType<StartGameWindow>();
        return fresh != nullptr && fresh->bestScore->text() == "1";
    }));
    EXPECT_FALSE(results);
}

// The triple button plays a rewarded house ad through the ad SDK's stand-in (headless, it closes
// itself after its countdown) and the run's earnings are tripled; collecting then pays them.
TEST_F(RunWindowFlowTest, TheTripleButtonPlaysAHouseAdAndTriplesTheEarnings) {
    Engine::Ref<LevelFader> fader = runtime().FindObjectOfType<LevelFader>();
    ASSERT_TRUE(fader);
    ASSERT_TRUE(RunUntil([&] { return fader->Opacity() == 0.f; }));
    Engine::Ref<StartGameWindow> start = runtime().FindObjectOfType<StartGameWindow>();
    ASSERT_TRUE(start);
    Tap(*start->startButton);
    Signal<FloorDestroyed>().Dispatch(0, 0);
    Signal<DamageDealt>().Dispatch(Brisendo::Currencies::Amount(100.0));
    std::vector<std::string> watched;
    auto ads = Signal<Brisendo::Advertising::RewardedAdWatched>().Subscribe(
        [&](Brisendo::Advertising::AdWatchResult result, const std::string& placement) {
            watched.push_back(placement + (result == Brisendo::Advertising::AdWatchResult::Watched ? " watched" : " not watched"));
        });
    Signal<CompleteGame>().Dispatch();
    ASSERT_TRUE(RunUntil([&] { return runtime().FindObjectOfType<ResultsWindow>() != nullptr; }));
    Engine::Ref<ResultsWindow> results = runtime().FindObjectOfType<ResultsWindow>();
    EXPECT_EQ(results->totalEarnings->text(), "100");
    ASSERT_TRUE(results->tripleEarningsButton->sceneObject().activeSelf());

    Tap(*results->tripleEarningsButton);
    ASSERT_TRUE(RunUntil([&] { return !watched.empty(); }, 20 * 60)) << "the house ad never ended";
    EXPECT_EQ(watched, std::vector<std::string>{"EarnX3 watched"});
    EXPECT_EQ(results->totalEarnings->text(), "300");
    EXPECT_FALSE(results->tripleEarningsButton->sceneObject().activeSelf());

    std::vector<std::tuple<std::int32_t, std::int32_t, bool>> collected;
    auto earnings = Signal<EarningsCollected>().Subscribe(
        [&](std::int32_t total, std::int32_t game, bool bonus) { collected.emplace_back(total, game, bonus); });
    // The character of the scene also hears these taps and may break floors that pay on their own:
    // only the collect's transaction counts here.
    std::vector<double> paidForTheRun;
    auto payments = Signal<Brisendo::Wallet::AccountValueChanged>().Subscribe([&](const Brisendo::Wallet::AccountChangedArgs& args) {
        if (args.TransactionInfo && args.TransactionInfo->Info().rfind("Level_complete_multiplier_", 0) == 0)
            paidForTheRun.push_back(args.Delta.Value());
    });
    ASSERT_TRUE(RunUntil([&] {
        Tap(*results->collectButton);
        return !collected.empty();
    }, 10 * 60));
    ASSERT_EQ(collected.size(), 1u);
    EXPECT_EQ(std::get<0>(collected[0]), 300);
    EXPECT_TRUE(std::get<2>(collected[0]));
    // Paid when the first of the coins flying to the counter lands.
    EXPECT_TRUE(RunUntil([&] { return !paidForTheRun.empty(); }, 120));
    EXPECT_EQ(paidForTheRun, std::vector<double>{200.0});
}

// The gameplay scene's root takes pop-ups in their own container, over the windows.
TEST_F(RunWindowFlowTest, AnInfoPopUpOpensInThePopUpsContainerAndClosesByItself) {
    context().GetInstance<Brisendo::Ui::UiBuilder>()->ShowInfoPopUp("Not enough coins");
    Engine::Ref<Brisendo::Ui::InfoPopUp> popUp = runtime().FindObjectOfType<Brisendo::Ui::InfoPopUp>();
    ASSERT_TRUE(popUp);
    EXPECT_EQ(popUp->text->text(), "Not enough coins");
    EXPECT_EQ(popUp->transform().parent()->sceneObject().name(), "PopUps");
    ASSERT_TRUE(RunUntil([&] { return !popUp; }, 4 * 60));
}

}  // namespace
