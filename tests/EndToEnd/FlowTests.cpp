/*
 * Boots the whole game headless and checks its start-up and restart flow from outside, mostly
 * through log lines and the list of loaded scenes. Each test calls Boot itself, so it can prepare
 * its own assets before that or change the time scale right after. The start-up tests wait for the
 * started game and then read the captured log; the restart test dispatches a signal, counts the
 * answers and compares listeners and scenes with the state before.
 */
#include <App/GameHost.h>
#include <Brisendo.Core/AppRoot.h>
#include <Engine/Scene.h>
#include <Game.Flow/GameStartedAwaiter.h>
#include <Game.Flow/Signals.h>
#include <Game.Flow/Splash.h>
#include <TestSupport/LogCapture.h>
#include <TestSupport/BootedGame.h>
#include <TestSupport/TempDir.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

using ::testing::ElementsAre;

namespace {

// Keeps the scene manager's order, so comparing with ElementsAre also catches a leftover or
// doubled scene.
std::vector<std::string> LoadedScenes(Engine::Runtime& runtime) {
    std::vector<std::string> names;
    for (int i = 0; i < runtime.scenes().sceneCount(); ++i) names.push_back(runtime.scenes().GetSceneAt(i).name());
    return names;
}

// Position of the first line containing `part` at or after `from`, or npos.
std::size_t Find(const std::vector<std::string>& lines, const std::string& part, std::size_t from = 0) {
    // A start of npos gives npos again, so once one expected line is missing, the searches chained
    // after it fail as well.
    for (std::size_t i = from; i < lines.size() && from != std::string::npos; ++i) {
        if (lines[i].find(part) != std::string::npos) return i;
    }
    return std::string::npos;
}

// The whole game, booted headless in a fresh data directory.
struct FlowTest : ::testing::Test, TestSupport::BootedGame {
    // Exists before the test body calls Boot, so the earliest start-up lines are captured too.
    TestSupport::LogCapture log;

    void TearDown() override { Shutdown(); }
};

TEST_F(FlowTest, StartUpGoesFromTheLoaderChainToTheGameplaySceneAndGameStarted) {
    Boot();
    ASSERT_TRUE(RunUntilStarted());
    host->RunFrames(5);
    EXPECT_THAT(LoadedScenes(runtime()), ElementsAre("Loader", "Game_One"));
    EXPECT_EQ(runtime().scenes().GetActiveScene()->name(), "Game_One");
    auto* splash = runtime().FindObjectOfType<Game::Flow::SplashView>(true);
    ASSERT_NE(splash, nullptr);
    EXPECT_FALSE(splash->sceneObject().activeSelf());

    const auto lines = log.texts();
    std::size_t at = 0;
    for (const char* expected :
         {"Scene loaded: Reporter", "Scene loaded: Splash", "Scene loaded: Loader", "Active modules ordered by priority: ",
          "RC: Using Resources Configs as main configs provider, Resources Configs as backup.", "Init config fetching command",
          "Sequence step: StartProcessingSavesCommand", "Sequence step: StartModulesCommand",
          "Sequence step: SwitchToGameCommand", "Scene loaded: Game_One", "Use triple jump? : False",
          "Active scene: Game_One", "Sequence step: RemoveSplashCommand"}) {
        // The search goes on from the matching line itself: after a match at 7 the next one may be
        // at 7 or later. Other lines may stand in between.
        at = Find(lines, expected, at);
        EXPECT_NE(at, std::string::npos) << "missing or out of order: " << expected << "\n" << ::testing::PrintToString(lines);
    }
}

TEST_F(FlowTest, TheStartUpSequenceRunsItsElevenStepsInOrder) {
    Boot();
    ASSERT_TRUE(RunUntilStarted());
    std::vector<std::string> steps;
    for (const auto& line : log.texts()) {
        // rfind with position 0 matches only at the start of the line. The prefix has 15
        // characters, so "Sequence step: InitSplashCommand" leaves "InitSplashCommand".
        if (line.rfind("Sequence step: ", 0) == 0) steps.push_back(line.substr(15));
    }
    EXPECT_THAT(steps, ElementsAre("IOSLowDevicesQualityFixCommand", "InitSplashCommand", "InitConfigsFetchingCommand",
                                   "StartProcessingSavesCommand", "ApplyFetchedConfigsCommand", "StartModulesCommand",
                                   "ChooseProtoAssembly", "WaitAndApplySaveCommand", "TryUnblockSavesCommand",
                                   "SwitchToGameCommand", "RemoveSplashCommand"));
}

TEST_F(FlowTest, AtTimeScaleZeroStartUpStillReachesTheGameAndRemovesTheSplash) {
    Boot();
    // From here on scaled time stands still, so a start-up step that waited for it would never end
    // and RunUntilStarted would fail.
    runtime().time().timeScale = 0.f;
    ASSERT_TRUE(RunUntilStarted());
    host->RunFrames(3);
    EXPECT_EQ(runtime().scenes().GetActiveScene()->name(), "Game_One");
    EXPECT_FALSE(runtime().FindObjectOfType<Game::Flow::SplashView>(true)->sceneObject().activeSelf());
}

TEST_F(FlowTest, TheTripleJumpSwitchInTheConfigurationIsOverruledByPostProcessing) {
    TestSupport::TempDir assets;
    std::filesystem::copy(JETFALL_ASSETS_DIR, assets.path(), std::filesystem::copy_options::recursive);
    // The temporary stream closes at the end of this statement, so the file is complete before
    // Boot reads it. The shipped assets stay as they are because only the copy is changed.
    std::ofstream(assets.path() / "Resources/Configs/jump.json", std::ios::trunc) << R"({"UseTripleJump": true})";
    Boot(assets.path());
    ASSERT_TRUE(RunUntilStarted());
    host->RunFrames(3);
    EXPECT_EQ(runtime().scenes().GetActiveScene()->name(), "Game_One");
    EXPECT_TRUE(log.Contains("Use triple jump? : False"));
}

TEST_F(FlowTest, AGarbledConfigurationKeyIsReportedAndStartUpGoesOn) {
    TestSupport::TempDir assets;
    std::filesystem::copy(JETFALL_ASSETS_DIR, assets.path(), std::filesystem::copy_options::recursive);
    std::ofstream(assets.path() / "Resources/Configs/constants.json", std::ios::trunc) << "this is not json {";
    Boot(assets.path());
    ASSERT_TRUE(RunUntilStarted());
    // The main and the backup provider are both Resources Configs, as the first test's log line
    // shows, so one garbled file brings a primary and a secondary failure.
    EXPECT_TRUE(log.ContainsPart("Exception while applying primary config values for key constants, mc: False:\r\n"));
    EXPECT_TRUE(log.ContainsPart("Exception while applying secondary (!!!) config values for key constants"));
    EXPECT_TRUE(log.ContainsPart("Failed to fill property with key \"constants\""));
}

TEST_F(FlowTest, EveryRestartReplacesTheGameplaySceneAndAnnouncesGameStartedAgain) {
    Boot();
    ASSERT_TRUE(RunUntilStarted());
    host->RunFrames(5);
    auto gameStarted = context().GetInstance<Game::Flow::GameStarted>();
    auto restart = context().GetInstance<Game::Flow::RestartGame>();
    auto sceneLoaded = context().GetInstance<Game::Flow::GameSceneLoaded>();
    int started = 0, loaded = 0;
    auto countStarts = gameStarted->Subscribe([&] { ++started; });
    auto countLoads = sceneLoaded->Subscribe([&] { ++loaded; });
    // Taken after this test's own subscription, so the count already includes it and can be
    // compared in each round without correction.
    const std::size_t listeners = gameStarted->listenerCount();

    for (int round = 1; round <= 3; ++round) {
        // This reference does not keep the scene alive; it turns false once the scene is
        // destroyed.
        Engine::Ref<Engine::Scene> old(runtime().scenes().GetActiveScene());
        // No frame runs between this call and the check of `started`, so GameStarted has to be
        // announced before Dispatch returns.
        restart->Dispatch();
        EXPECT_EQ(started, round);  // announced before the new scene exists
        ASSERT_TRUE(RunUntil([&] { return loaded == round; }, 120)) << "round " << round;
        EXPECT_FALSE(old);
        EXPECT_THAT(LoadedScenes(runtime()), ElementsAre("Loader", "Game_One"));
        EXPECT_EQ(runtime().scenes().GetActiveScene()->name(), "Game_One");
        EXPECT_EQ(gameStarted->listenerCount(), listeners);
        // The splash is searched with inactive objects included, since it is switched off by now;
        // a second one would mean that a restart had built it again.
        EXPECT_EQ(runtime().FindObjectsOfType<Game::Flow::SplashView>(true).size(), 1u);
    }
}

}  // namespace
