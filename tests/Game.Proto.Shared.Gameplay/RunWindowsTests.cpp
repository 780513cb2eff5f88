// A run framed on screen: the statistics, the start, in-game and results windows, the level fader
// and the restart, driven by the game's signals.
#include <AsyncTools/TaskCompletionSource.h>
#include <Brisendo.Advertising/AdInterfaces.h>
#include <Brisendo.Advertising/InterstitialConfig.h>
#include <Brisendo.Rewards/CurrencyReward.h>
#include <Brisendo.Saves/SaveRequested.h>
#include <Brisendo.Ui/UiBackground.h>
#include <Brisendo.Ui/UiBuilder.h>
#include <Brisendo.Ui/UiRoot.h>
#include <Brisendo.Ui/WindowSignals.h>
#include <Engine/Ui/Button.h>
#include <Engine/Ui/CanvasGroup.h>
#include <Engine/Ui/Image.h>
#include <Engine/Ui/RectTransform.h>
#include <Engine/Ui/Text.h>
#include <Game.Flow/Signals.h>
#include <Game.Proto.Shared/CollectButton.h>
#include <Game.Proto.Shared/ConstProvider.h>
#include <Game.Proto.Shared/GameStatistics.h>
#include <Game.Proto.Shared/InGameWindow.h>
#include <Game.Proto.Shared/LevelFader.h>
#include <Game.Proto.Shared/PlayerStats.h>
#include <Game.Proto.Shared/ResultsWindow.h>
#include <Game.Proto.Shared/RunWindowCommands.h>
#include <Game.Proto.Shared/StartGameWindow.h>
#include <Game.Proto.Shared/TapToBoost.h>
#include <Inject/CommandBinder.h>

#include <cmath>
#include <limits>
#include <optional>
#include <tuple>

#include "GameplayTestSupport.h"

namespace GameplayTests {
namespace {

using Brisendo::Advertising::AdWatchResult;
using Brisendo::Advertising::Placement;

// An advertiser whose ads are as available as the test says, and whose ads end when the test says
// (at once with `answer`, unless `holdAds`).
struct ScriptedAdvertiser final : Brisendo::Advertising::IAdvertiser {
    // Answers both the capped and the uncapped rewarded question, so a placement's cap plays no
    // part in these tests.
    bool rewardedReady = false;
    bool interstitialReady = false;
    AdWatchResult answer = AdWatchResult::Watched;
    // When set, the task handed out by Show stays unfinished until the test calls Finish.
    bool holdAds = false;
    std::vector<std::string> shown;
    // The source behind the ad now running, empty when none runs. Show fills it and Finish empties
    // it.
    std::optional<AsyncTools::TaskCompletionSource<AdWatchResult>> pending;

    void Initialize() override {}
    bool HasRewardedVideos() override { return rewardedReady; }
    bool HasInterstitialVideos() override { return interstitialReady; }
    bool HasRewardedVideoAndNotCapped(const Placement&) override { return rewardedReady; }
    bool HasInterstitialAndNotCapped(const Placement&) override { return interstitialReady; }
    Brisendo::Advertising::AdAvailabilityChanged& RewardedAdAvailabilityChanged() override { return rewarded; }
    Brisendo::Advertising::AdAvailabilityChanged& InterstitialAdAvailabilityChanged() override { return interstitial; }
    // The kind of ad and its placement go into one string, so a test can check both at once, as in
    // "interstitial Level_Complete".
    AsyncTools::Task<AdWatchResult> ShowInterstitialAd(Placement placement) override { return Show("interstitial " + *placement); }
    AsyncTools::Task<AdWatchResult> ShowRewardedAd(Placement placement) override { return Show("rewarded " + *placement); }
    void ShowBanner() override {}
    void HideBanner() override {}
    // Ends the running ad with the given result. An ad must be pending, because the optional is
    // dereferenced without a check. The source is moved out and the slot emptied before the result
    // is set, so code that resumes on the result could show another ad without this call wiping it
    // afterwards.
    void Finish(AdWatchResult result) {
        auto source = std::move(*pending);
        pending.reset();
        source.SetResult(result);
    }

private:
    AsyncTools::Task<AdWatchResult> Show(std::string what) {
        shown.push_back(std::move(what));
        pending.emplace();
        // The task has to be taken before Finish, which moves the source out of the slot and
        // leaves nothing to ask for a task.
        auto task = pending->GetTask();
        if (!holdAds) Finish(answer);
        return task;
    }
    Brisendo::Advertising::AdAvailabilityChanged rewarded, interstitial;
};

// Builds by hand what a prefab would hold: one object for each reference that ResultsWindow
// exposes, wired straight to its field. The child names are only labels here, since nothing in the
// template looks an object up by name.
void BuildResultsTemplate(Engine::SceneObject& root) {
    Engine::RectTransform::Of(root);
    auto& window = root.AddComponent<ResultsWindow>();
    const auto text = [&](const char* name) -> Engine::Text* {
        return &root.CreateChild(name).AddComponent<Engine::Text>();
    };
    window.floorsDestroyed = text("Floors");
    window.damageDealt = text("Coins");
    window.multiplier = text("Multiplier");
    window.totalEarnings = text("Total");
    window.newBestFloorIndicator = &root.CreateChild("New Best");
    window.tripleEarningsButton = &root.CreateChild("Triple").AddComponent<Engine::Button>();
    // The collect object carries three components side by side: the button the window refers to, a
    // canvas group and the CollectButton.
    Engine::SceneObject& collect = root.CreateChild("Collect");
    window.collectButton = &collect.AddComponent<Engine::Button>();
    collect.AddComponent<Engine::CanvasGroup>();
    collect.AddComponent<CollectButton>();
}

// The gameplay module's run bindings over the recording world, in the module's order: the
// commands subscribe first, then the statistics collector.
struct RunWindowsTest : GameplayFixture {
    // The default member initialisers have already run, so the values bound here are the very
    // objects that tests later change through config, stats, session and advertiser. Bindings come
    // first, then the instance that needs them, then templates and listeners, and last the scene.
    RunWindowsTest() {
        binder.Bind<Brisendo::Ui::WindowOpening>().ToSingleton();
        binder.Bind<Brisendo::Ui::WindowOpened>().ToSingleton();
        binder.Bind<Brisendo::Ui::WindowClosing>().ToSingleton();
        binder.Bind<Brisendo::Ui::WindowClosed>().ToSingleton();
        binder.Bind<Brisendo::Ui::UiBuilder>().ToSingleton();
        binder.Bind<PlayerStats>().ToValue(stats);
        binder.Bind<IConstProvider>().ToValue(std::make_shared<ConstProvider>(config));
        binder.Bind<Brisendo::Saves::SaveRequested>().ToSingleton();
        binder.Bind<Game::Flow::RestartGame>().ToSingleton();
        binder.Bind<EarningsCollected>().ToSingleton();
        binder.Bind<SessionTemporaryData>().ToValue(session);
        binder.Bind<Brisendo::Advertising::InterstitialConfig>().ToValue(interstitialConfig);
        binder.Bind<Brisendo::Advertising::IAdvertiser>().ToValue(advertiser);
        binder.Bind<IGameStatisticsCollector>().To<GameStatisticsCollector>().ToSingleton();
        commands.Bind<StartGame>().To<ShowInGameWindowCommand>();
        commands.Bind<CompleteGame>().To<ShowResultsWindowCommand>();
        // Two commands answer one signal, the fader's first and the label's second.
        commands.Bind<Game::Flow::GameSceneLoaded>().To<RemoveFaderCommand>().To<HideLabelCommand>().InSequence();
        // Asking for the singleton now makes the collector exist before any test dispatches a
        // signal. Moving this above the command bindings would change who hears StartGame first.
        collector = binder.GetInstance<IGameStatisticsCollector>();

        // Each Multiplier upgrade adds a half: level 0 gives 1.0 and level 1 gives 1 + 1 * 0.5 =
        // 1.5, the figure the tests below expect.
        config->Constants.MultiplierIncreasePerLevel = 0.5f;
        auto& resources = runtime.resources();
        resources.RegisterTemplate("UI/InGameWindow", [](Engine::SceneObject& root) {
            Engine::RectTransform::Of(root);
            root.AddComponent<InGameWindow>();
        });
        // The options ask for a full window rather than a popup, and for a background, which
        // ResultsDelay looks for behind the window.
        resources.RegisterTemplate("UI/ResultsWindow", BuildResultsTemplate, {.popup = false, .showBackground = true});
        // This path must stay equal to the one given to root.back in LoadGameScene.
        resources.RegisterTemplate("UI/Back", [](Engine::SceneObject& root) {
            Engine::RectTransform::Of(root);
            root.AddComponent<Engine::Image>();
            root.AddComponent<Engine::Button>();
            root.AddComponent<Brisendo::Ui::UiBackground>();
        });

        // These listeners only record. Tests compare the counts and the earnings tuples after
        // driving the windows.
        saves = Signal<Brisendo::Saves::SaveRequested>().Subscribe([this] { ++saveRequests; });
        restarts = Signal<Game::Flow::RestartGame>().Subscribe([this] { ++restartCount; });
        collected = Signal<EarningsCollected>().Subscribe(
            [this](std::int32_t total, std::int32_t game, bool bonus) { earnings.emplace_back(total, game, bonus); });
        // Comes last so that the scene's components wake up with every binding and template
        // already in place.
        LoadGameScene();
    }

    // Builds a fresh scene with a local UI root, a start window, a fader and a boost hint. Each
    // call takes a new name, Game_1 and then Game_2, and overwrites gameScene, startWindow, fader
    // and hint, so after a second call they lead to the newest scene.
    void LoadGameScene() {
        gameScene = &LoadScene("Game_" + std::to_string(++sceneLoads), [this](Engine::Scene& scene) {
            Engine::SceneObject& canvas = scene.CreateObject("UiRoot (Local)");
            Engine::RectTransform::Of(canvas);
            auto& root = canvas.AddComponent<Brisendo::Ui::UiRoot>();
            root.type = Brisendo::Ui::UiRootType::Local;
            root.windowsParent = &canvas.CreateChild("Windows");
            root.popUpsParent = &canvas.CreateChild("PopUps");
            root.back = "UI/Back";
            Engine::SceneObject& start = root.windowsParent->CreateChild("StartGameWindow");
            startWindow = &start.AddComponent<StartGameWindow>();
            startWindow->bestScore = &start.CreateChild("Best").AddComponent<Engine::Text>();
            startWindow->startButton = &start.AddComponent<Engine::Button>();
            Engine::SceneObject& cover = scene.CreateObject("LevelFader");
            cover.AddComponent<Engine::CanvasGroup>();
            fader = &cover.AddComponent<LevelFader>();
            // Both fades take 0.2 s. The waits of 0.3 s in the fader test are chosen against this,
            // so changing one means checking the other.
            fader->fadeInTime = 0.2f;
            fader->fadeOutTime = 0.2f;
            Engine::SceneObject& hintObject = scene.CreateObject("Tap To Boost");
            Engine::RectTransform::Of(hintObject);
            hintObject.AddComponent<Engine::CanvasGroup>();
            hint = &hintObject.AddComponent<TapToBoost>();
        });
        Frames();
    }

    // Searches the whole runtime for the component, while Listed asks the UiBuilder which windows
    // it counts as current. Returns null before the results window has opened and after it is
    // destroyed.
    ResultsWindow* Results() { return runtime.FindObjectOfType<ResultsWindow>(); }
    template <class W>
    bool Listed() {
        // The cast also accepts classes derived from W, and an empty window reference simply does
        // not match.
        for (const auto& window : binder.GetInstance<Brisendo::Ui::UiBuilder>()->CurrentWindows())
            if (dynamic_cast<W*>(window.Get()) != nullptr) return true;
        return false;
    }
    // Turns real seconds into a number of frames, counting one frame as one fixed step and leaving
    // the time scale out. Rounding matters because a float quotient can land just under a whole
    // number: with a step of 0.02 s, 1.1 s must give 55 frames and not 54.
    void Seconds(float seconds) { Frames(static_cast<int>(std::lround(seconds / runtime.time().fixedDeltaTime))); }

    // A run through the signals: the floors broken, what each paid; the results window after it.
    ResultsWindow& PlayRun(const std::vector<double>& payouts) {
        // Each payout stands for one broken floor, so payouts.size() is also the floor count, and
        // a payout of 0.0 breaks a floor that pays nothing.
        Signal<StartGame>().Dispatch();
        for (std::size_t i = 0; i < payouts.size(); ++i) {
            Signal<FloorDestroyed>().Dispatch(static_cast<std::int32_t>(i), 0);
            Signal<DamageDealt>().Dispatch(Amount(payouts[i]));
        }
        Signal<CompleteGame>().Dispatch();
        // The window opens one second after CompleteGame, so 1.1 s is just enough to find it open.
        Seconds(1.1f);
        ResultsWindow* window = Results();
        // GoogleTest's ASSERT macros need a function returning void, so a missing window is
        // reported by throwing, which fails the calling test.
        if (window == nullptr) throw std::runtime_error("no results window");
        return *window;
    }
    static std::string Text(const Engine::Ref<Engine::Text>& text) { return text->text(); }
    // Lists what the fixture's rewarder was given, as amount and info. It expects currency rewards
    // only, since the cast result is used at once.
    std::vector<std::pair<double, std::string>> CoinsGiven() const {
        std::vector<std::pair<double, std::string>> given;
        for (const auto& options : rewarder->given) {
            auto* coins = dynamic_cast<Brisendo::Rewards::CurrencyReward*>(options->Reward.get());
            given.emplace_back(coins->Currency().Amount().Value(), coins->Info());
        }
        return given;
    }

    // Built on the binder of the base class, which is constructed before the members of this one.
    Inject::CommandBinder commands{binder};
    std::shared_ptr<ProtoConfig> config = std::make_shared<ProtoConfig>();
    std::shared_ptr<PlayerStats> stats = std::make_shared<PlayerStats>();
    std::shared_ptr<SessionTemporaryData> session = std::make_shared<SessionTemporaryData>();
    std::shared_ptr<Brisendo::Advertising::InterstitialConfig> interstitialConfig =
        std::make_shared<Brisendo::Advertising::InterstitialConfig>();
    std::shared_ptr<ScriptedAdvertiser> advertiser = std::make_shared<ScriptedAdvertiser>();
    std::shared_ptr<IGameStatisticsCollector> collector;
    // These references notice when their object is destroyed and then test as false, which the
    // start window test relies on.
    Engine::Ref<StartGameWindow> startWindow;
    Engine::Ref<LevelFader> fader;
    Engine::Ref<TapToBoost> hint;
    int sceneLoads = 0;
    Engine::Scene* gameScene = nullptr;
    int saveRequests = 0;
    int restartCount = 0;
    std::vector<std::tuple<std::int32_t, std::int32_t, bool>> earnings;
    // Declared last and so destroyed first, before the counters and the vector that the callbacks
    // write to.
    Inject::Subscription saves, restarts, collected;
};

TEST_F(RunWindowsTest, EveryRunIsCountedBeforeTheListenersAfterTheCollectorAndItsValuesAreTheRunsOwn) {
    std::vector<std::int32_t> seen;
    // Subscribed after the collector, so it must already see the new attempt counted: 1 on the
    // first start and 2 on the second.
    auto reader = Signal<StartGame>().Subscribe([&] { seen.push_back(stats->AttemptsCount); });
    stats->Upgrade(static_cast<int>(PlayerUpgrade::Multiplier));

    Signal<StartGame>().Dispatch();
    Signal<FloorDestroyed>().Dispatch(0, 1);
    Signal<DamageDealt>().Dispatch(Amount(100.0));
    Signal<FloorDestroyed>().Dispatch(1, 2);
    // Adding NaN would turn the whole sum into NaN, so the total of 100 + 20.5 = 120.5 below also
    // proves that this amount was left out.
    Signal<DamageDealt>().Dispatch(Amount(std::numeric_limits<double>::quiet_NaN()));  // refused
    Signal<DamageDealt>().Dispatch(Amount(20.5));
    GameResults run = collector->GetGameStatistics();
    EXPECT_EQ(run.floorsDestroyed, 2);
    EXPECT_DOUBLE_EQ(run.damageDealt.Value(), 120.5);
    EXPECT_FLOAT_EQ(run.multiplier, 1.5f);
    EXPECT_TRUE(Listed<InGameWindow>());

    // A second start clears the floors and the damage, while AttemptsCount carries on to 2.
    Signal<StartGame>().Dispatch();
    run = collector->GetGameStatistics();
    EXPECT_EQ(run.floorsDestroyed, 0);
    EXPECT_DOUBLE_EQ(run.damageDealt.Value(), 0.0);
    EXPECT_EQ(seen, (std::vector<std::int32_t>{1, 2}));
}

// The delay is real time: a slowed game must not hold the results back.
class ResultsDelay : public RunWindowsTest, public ::testing::WithParamInterface<float> {};

TEST_P(ResultsDelay, TheResultsWindowOpensOneSecondOfRealTimeAfterTheRunEnds) {
    runtime.time().timeScale = GetParam();
    Signal<StartGame>().Dispatch();
    Signal<CompleteGame>().Dispatch();
    // The two waits bracket the one-second mark: nothing at 0.9 s, the window at 1.1 s.
    Seconds(0.9f);
    EXPECT_EQ(Results(), nullptr);
    Seconds(0.2f);
    ASSERT_NE(Results(), nullptr);
    EXPECT_TRUE(Listed<ResultsWindow>());
    // Its template asks for a background, placed right behind it.
    Engine::Transform& window = Results()->transform();
    // Asserted rather than expected, because the next check reads the sibling at index - 1.
    ASSERT_GT(window.GetSiblingIndex(), 0);
    EXPECT_NE(window.parent()->GetChild(window.GetSiblingIndex() - 1).sceneObject().GetComponent<Brisendo::Ui::UiBackground>(),
              nullptr);
}

// At 0.25 the 1.1 s of waiting is only 0.275 s of game time, so a delay counted in game time would
// fail the second case.
INSTANTIATE_TEST_SUITE_P(TimeScales, ResultsDelay, ::testing::Values(1.f, 0.25f));

// One run and what it must lead to. totalBefore and totalAfter are the shown totals around the
// triple click, given is what the rewarder receives, collected is the total, the run's own
// earnings and the bonus flag, and closesAfter is the time in seconds from collecting until the
// window is gone.
struct EarningsCase {
    const char* name;
    std::vector<double> payouts;
    int multiplierLevel;
    bool tripled;
    std::string multiplierText, totalBefore, totalAfter;
    std::vector<std::pair<double, std::string>> given;
    std::tuple<std::int32_t, std::int32_t, bool> collected;
    float closesAfter;
};

class Earnings : public RunWindowsTest, public ::testing::WithParamInterface<EarningsCase> {};

// The floors have already paid their sum during the run, so collecting gives only the rest. For
// "Tripled", 60 + 40 = 100, times 1.5 is 150, times 3 is 450, and the reward is 450 - 100 = 350,
// announced as 450 in total and 150 for the run.
TEST_P(Earnings, CollectGivesWhatTheFloorsDidNotPayAndAnnouncesTheTruncatedEarnings) {
    const EarningsCase& c = GetParam();
    for (int i = 0; i < c.multiplierLevel; ++i) stats->Upgrade(static_cast<int>(PlayerUpgrade::Multiplier));
    // Has to be set before the run, because the offer is checked as soon as the window has opened.
    advertiser->rewardedReady = c.tripled;
    ResultsWindow& window = PlayRun(c.payouts);
    EXPECT_EQ(Text(window.floorsDestroyed), std::to_string(c.payouts.size()));
    EXPECT_EQ(Text(window.multiplier), c.multiplierText);
    EXPECT_EQ(Text(window.totalEarnings), c.totalBefore);
    EXPECT_EQ(window.tripleEarningsButton->sceneObject().activeSelf(), c.tripled);
    if (c.tripled) {
        window.OnTripleReward();
        EXPECT_EQ(advertiser->shown, (std::vector<std::string>{"rewarded EarnX3"}));
        EXPECT_FALSE(window.tripleEarningsButton->sceneObject().activeSelf());
    }
    // Without tripling nothing happened since the last look, so these cases carry the same text in
    // totalBefore and totalAfter.
    EXPECT_EQ(Text(window.totalEarnings), c.totalAfter);

    window.OnCollect();
    EXPECT_EQ(CoinsGiven(), c.given);
    EXPECT_EQ(earnings, (std::vector<std::tuple<std::int32_t, std::int32_t, bool>>{c.collected}));
    // Checks the closing time to within 0.05 s: for 0.75 the window is still listed at 0.70 s and
    // gone at 0.80 s.
    Seconds(c.closesAfter - 0.05f);
    EXPECT_TRUE(Listed<ResultsWindow>());
    Seconds(0.1f);
    EXPECT_FALSE(Listed<ResultsWindow>());
}

// With no floors there is nothing to give, so no reward is made and the window closes after 0.25 s
// instead of 0.75 s. In "FractionsTruncated", 10.5 * 1.5 = 15.75 is shown and announced as 15,
// while the reward keeps its fraction: 15.75 - 10.5 = 5.25.
INSTANTIATE_TEST_SUITE_P(
    Runs, Earnings,
    ::testing::Values(
        EarningsCase{"NoFloor", {}, 0, false, "X1.00", "0", "0", {}, {0, 0, false}, 0.25f},
        EarningsCase{"HalfAgainOnAHundred", {60.0, 40.0}, 1, false, "X1.50", "150", "150",
                     {{50.0, "Level_complete_multiplier_1.5"}}, {150, 150, false}, 0.75f},
        EarningsCase{"Tripled", {60.0, 40.0}, 1, true, "X1.50", "150", "450",
                     {{350.0, "Level_complete_multiplier_1.5"}}, {450, 150, true}, 0.75f},
        EarningsCase{"FractionsTruncated", {10.5}, 1, false, "X1.50", "15", "15",
                     {{5.25, "Level_complete_multiplier_1.5"}}, {15, 15, false}, 0.75f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RunWindowsTest, OnlyAStrictlyBetterRunIsANewBestAndItIsSaved) {
    stats->BestFloor = 2;
    // Two floors against a best of 2: a tie, so neither the record nor the save count moves.
    ResultsWindow& equal = PlayRun({0.0, 0.0});
    EXPECT_FALSE(equal.newBestFloorIndicator->activeSelf());
    EXPECT_EQ(stats->BestFloor, 2);
    EXPECT_EQ(saveRequests, 0);
    equal.OnCollect();
    // Lets the first window close before the next run. Results() takes whichever window it finds,
    // so one left over could be mistaken for the new one.
    Seconds(0.5f);

    ResultsWindow& better = PlayRun({0.0, 0.0, 0.0});
    EXPECT_TRUE(better.newBestFloorIndicator->activeSelf());
    EXPECT_EQ(stats->BestFloor, 3);
    // It paid nothing, so no reward will save it: the collector asks.
    EXPECT_EQ(saveRequests, 1);
}

TEST_F(RunWindowsTest, ClicksAreIgnoredWhileAnAdRunsAndAfterCollecting) {
    stats->Upgrade(static_cast<int>(PlayerUpgrade::Multiplier));
    advertiser->rewardedReady = true;
    // Keeps the ad open across the clicks that follow, until Finish is called.
    advertiser->holdAds = true;
    ResultsWindow& window = PlayRun({100.0});

    // Only the first of these three clicks takes effect. The second triple click and the collect
    // arrive while the ad is still running.
    window.OnTripleReward();
    window.OnTripleReward();
    window.OnCollect();
    EXPECT_EQ(advertiser->shown.size(), 1u);
    EXPECT_TRUE(CoinsGiven().empty());
    EXPECT_TRUE(earnings.empty());

    // Not watched: the earnings stay, and the offer stays only while a video is ready.
    advertiser->rewardedReady = false;
    // The task ends here with Closed, so the total stays at 100 * 1.5 = 150 instead of rising to
    // 450.
    advertiser->Finish(AdWatchResult::Closed);
    EXPECT_FALSE(window.isWatchingAd());
    EXPECT_EQ(Text(window.totalEarnings), "150");
    EXPECT_FALSE(window.tripleEarningsButton->sceneObject().activeSelf());

    // The first click collects. The repeat and the late triple click must add no second reward,
    // announcement or ad.
    window.OnCollect();
    window.OnCollect();
    window.OnTripleReward();
    EXPECT_EQ(advertiser->shown.size(), 1u);
    EXPECT_EQ(CoinsGiven().size(), 1u);
    EXPECT_EQ(earnings.size(), 1u);
}

TEST_F(RunWindowsTest, ALoadedSceneIsUncoveredAndAClosedResultsWindowCoversItAgainBeforeTheRestart) {
    EXPECT_EQ(fader->Opacity(), 1.f);
    // Raised first, so that the 0 found below can only come from the command that hides the label.
    hint->GetComponent<Engine::CanvasGroup>()->SetAlpha(1.f);
    Signal<Game::Flow::GameSceneLoaded>().Dispatch();
    // Checked before any frame has run, so the label goes at once and does not wait for the 0.2 s
    // fade that comes before it in the sequence.
    EXPECT_EQ(hint->GetComponent<Engine::CanvasGroup>()->alpha(), 0.f);
    Seconds(0.3f);
    EXPECT_EQ(fader->Opacity(), 0.f);
    EXPECT_FALSE(fader->GetComponent<Engine::CanvasGroup>()->blocksRaycasts());

    ResultsWindow& window = PlayRun({});
    window.OnCollect();
    // An empty run closes 0.25 s after collecting, so at 0.3 s the window is gone and the cover is
    // only partly drawn. It blocks input already, yet the restart waits.
    Seconds(0.3f);
    EXPECT_EQ(Results(), nullptr);
    EXPECT_EQ(restartCount, 0);
    EXPECT_GT(fader->Opacity(), 0.f);
    EXPECT_TRUE(fader->GetComponent<Engine::CanvasGroup>()->blocksRaycasts());
    // Now 0.6 s have passed, more than the 0.25 s to close and the 0.2 s to cover, so the restart
    // has been sent exactly once.
    Seconds(0.3f);
    EXPECT_EQ(fader->Opacity(), 1.f);
    EXPECT_EQ(restartCount, 1);
}

TEST_F(RunWindowsTest, AResultsWindowGoneWithItsSceneRestartsNothing) {
    PlayRun({});
    UnloadScene(*gameScene);
    // Longer than closing and covering take together, so a restart still on its way would have
    // shown up.
    Seconds(1.f);
    EXPECT_EQ(Results(), nullptr);
    EXPECT_EQ(restartCount, 0);
}

TEST_F(RunWindowsTest, TheInterstitialComesFromTheConfiguredRunOnButNotAfterATripledRun) {
    interstitialConfig->General.AttemptNumberToShowAd = 2;
    advertiser->interstitialReady = true;
    // Plays one run to its end and returns the ads shown in it alone, since the list is cleared
    // first. The final second outlasts the 0.75 s that a paying run's window takes to close.
    const auto run = [&](bool triple) {
        advertiser->rewardedReady = triple;
        advertiser->shown.clear();
        ResultsWindow& window = PlayRun({10.0});
        if (triple) window.OnTripleReward();
        window.OnCollect();
        Seconds(1.f);
        return advertiser->shown;
    };
    // With the threshold at 2, the first run shows nothing and the second shows an interstitial.
    // The third is tripled and shows only its rewarded video, and the fourth is back to the
    // interstitial.
    EXPECT_EQ(run(false), std::vector<std::string>{});
    EXPECT_EQ(run(false), std::vector<std::string>{"interstitial Level_Complete"});
    EXPECT_TRUE(session->WatchedInterstitial);
    EXPECT_EQ(run(true), std::vector<std::string>{"rewarded EarnX3"});
    EXPECT_EQ(run(false), std::vector<std::string>{"interstitial Level_Complete"});
}

TEST_F(RunWindowsTest, TheStartWindowShowsTheBestFloorAndStartsOneRun) {
    stats->BestFloor = 7;
    // The scene from the constructor was built before BestFloor was 7, so a new one is loaded for
    // its start window to show the value.
    LoadGameScene();
    EXPECT_EQ(startWindow->bestScore->text(), "7");
    int starts = 0;
    auto counter = Signal<StartGame>().Subscribe([&] { ++starts; });
    // One click through the button and one direct call: the second must not start another run.
    startWindow->startButton->onClick.Invoke();
    startWindow->OnStartGame();
    EXPECT_EQ(starts, 1);
    Frames();
    EXPECT_FALSE(startWindow);
}

}  // namespace
}  // namespace GameplayTests
