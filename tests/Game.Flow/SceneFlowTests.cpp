/*
 * Runs the installed flow module on a real engine runtime and checks how gameplay scenes are
 * switched, unloaded and restarted, and how the splash and the start signals behave around that.
 * The fixture loads "Loader" first, because the coroutine provider bound for the commands lives in
 * that scene, then installs the module and publishes the binder from which scene components are
 * injected. A test dispatches a signal, steps the runtime by hand so that the asynchronous work
 * can advance, and then looks at the loaded scenes, the captured log and the number of commands
 * still running. That number must return to zero, since a command that never finishes would hold
 * up whatever follows it.
 */
#include <Brisendo.Core/CoroutinerContextView.h>
#include <Engine/Runtime.h>
#include <Engine/Scene.h>
#include <Engine/SceneObject.h>
#include <Game.Flow/FlowCommands.h>
#include <Game.Flow/GameFlowInstaller.h>
#include <Game.Flow/GameSceneChecker.h>
#include <Game.Flow/GameSceneConfig.h>
#include <Game.Flow/GameStartedAwaiter.h>
#include <Game.Flow/RestartGate.h>
#include <Game.Flow/Signals.h>
#include <Game.Flow/Splash.h>
#include <Inject/CommandBinder.h>
#include <Inject/Context.h>
#include <TestSupport/LogCapture.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;
using namespace Game::Flow;

namespace {

// Triggers that exist just for these tests. Commands are bound by signal type, so each command
// under test needs a type of its own.
struct SwitchNow : Inject::Signal<> {};
struct UnloadNow : Inject::Signal<> {};
struct RemoveSplashNow : Inject::Signal<> {};

// The flow module installed over a small set of scenes: "Loader" holds the root and the splash, the
// gameplay scenes hold their checker.
struct SceneFlowTest : ::testing::Test {
    // Members are destroyed in reverse order: the subscription at the end goes first, the command
    // binder before the injection binder it refers to, and the runtime last.
    Engine::Runtime runtime;
    Inject::InjectionBinder binder;
    Inject::CommandBinder commands{binder};
    GameFlowInstaller installer;
    TestSupport::LogCapture log;
    Brisendo::Core::CoroutinerContextView* root = nullptr;
    int sceneLoaded = 0;
    Inject::Subscription countLoads;

    void SetUp() override {
        auto& scenes = runtime.scenes();
        scenes.Register("Loader", [](Engine::Scene& scene) {
            scene.CreateObject("AppRoot").AddComponent<Brisendo::Core::CoroutinerContextView>();
            scene.CreateObject("Splash").AddComponent<SimpleSplash>();
        });
        for (const char* name : {"Splash", "Reporter", "Menu"}) scenes.Register(name, [](Engine::Scene&) {});
        for (const char* name : {"Game_One", "Game"}) {
            // Both gameplay scenes get a checker, the component that takes its configuration by
            // injection once the scene is loaded.
            scenes.Register(name, [](Engine::Scene& scene) {
                scene.CreateObject("Checker").AddComponent<GameSceneChecker>();
            });
        }
        scenes.LoadSceneAsync("Loader");
        // Loading is asynchronous and needs a frame to complete; without it the search below finds
        // no root, and the binding dereferences that pointer.
        Frames(1);
        root = runtime.FindObjectOfType<Brisendo::Core::CoroutinerContextView>();

        binder.Bind<Brisendo::Core::ICoroutineProvider>().ToValue(*root);
        // The checkers need this configuration. Without the binding they disable themselves, as
        // the last test shows.
        auto config = std::make_shared<GameSceneConfig>();
        config->JumpConfig = std::make_shared<JumpConfig>();
        binder.Bind<GameSceneConfig>().ToValue(config);
        static_cast<Brisendo::Core::IContextInstaller&>(installer).ExecuteAfterBind(binder, commands);
        commands.Bind<SwitchNow>().To<SwitchToGameCommand>();
        commands.Bind<UnloadNow>().To<UnloadGameSceneCommand>();
        commands.Bind<RemoveSplashNow>().To<RemoveSplashCommand>();
        binder.GetInstance<ISplash>()->Init();
        countLoads = binder.GetInstance<GameSceneLoaded>()->Subscribe([this] { ++sceneLoaded; });
        // Must come before any gameplay scene is loaded, because the checkers look for their
        // dependencies in the published binder.
        Inject::Context::Publish(binder);
    }
    // The published context is global, so it is withdrawn before the binder it points to goes away
    // with the fixture.
    void TearDown() override { Inject::Context::Clear(); }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) runtime.RunFrame(1.f / 60);
    }
    // Names come in the order the scenes are held, and the tests compare that order too.
    std::vector<std::string> Loaded() {
        std::vector<std::string> names;
        for (int i = 0; i < runtime.scenes().sceneCount(); ++i)
            names.push_back(runtime.scenes().GetSceneAt(i).name());
        return names;
    }
    std::string Active() { return runtime.scenes().GetActiveScene()->name(); }
    // The argument true extends the search to inactive objects; a hidden splash would otherwise
    // not be found and the result could not be dereferenced.
    bool SplashShown() { return runtime.FindObjectOfType<SplashView>(true)->sceneObject().activeSelf(); }
    // The start-up's end: the gameplay scene loaded and active, the splash gone.
    void StartGame() {
        binder.GetInstance<SwitchNow>()->Dispatch();
        Frames(5);
        // A failed ASSERT leaves just this helper, not the test that called it.
        ASSERT_EQ(Active(), "Game_One");
        binder.GetInstance<RemoveSplashNow>()->Dispatch();
        ASSERT_FALSE(SplashShown());
        // Forgets the load made by the start-up, so a test counts just the loads it causes itself.
        sceneLoaded = 0;
    }
};

TEST_F(SceneFlowTest, ASwitchReplacesEveryOtherSceneButNeverLoaderOrSplashAtAnyTimeScale) {
    // A time scale of 0 stands for a paused game: a switch that waited on scaled time would never
    // finish there.
    for (float timeScale : {1.f, 0.f}) {
        SCOPED_TRACE(timeScale);
        runtime.time().timeScale = timeScale;
        for (const char* name : {"Splash", "Reporter", "Menu"}) runtime.scenes().LoadSceneAsync(name);
        Frames(1);
        binder.GetInstance<SwitchNow>()->Dispatch();
        Frames(6);
        EXPECT_THAT(Loaded(), ElementsAre("Loader", "Splash", "Game_One"));
        EXPECT_EQ(Active(), "Game_One");
        EXPECT_EQ(commands.runningCount(), 0u);  // the switch has finished: a sequence would go on
        // Puts the world back to "Loader" alone, so the second pass starts from the same scenes as
        // the first.
        runtime.scenes().UnloadSceneAsync("Splash");
        runtime.scenes().UnloadSceneAsync("Game_One");
        Frames(1);
    }
}

TEST_F(SceneFlowTest, UnloadingTheGameSceneLeavesAnyOtherActiveSceneAlone) {
    // With "Loader" active the command has no gameplay scene to unload. It must say so in the log
    // and still finish, not remove the scene that holds the root.
    runtime.scenes().SetActiveScene(*runtime.scenes().GetSceneByName("Loader"));
    binder.GetInstance<UnloadNow>()->Dispatch();
    Frames(3);
    EXPECT_THAT(Loaded(), ElementsAre("Loader"));
    EXPECT_TRUE(log.ContainsPart("the active scene Loader is not a gameplay scene"));
    EXPECT_EQ(commands.runningCount(), 0u);  // and the command finished
}

TEST_F(SceneFlowTest, ASecondRestartWhileOneIsUnderWayIsIgnored) {
    // The second RestartGame in the same frame as the first, or one frame later.
    for (int framesBetween : {0, 1}) {
        SCOPED_TRACE(framesBetween);
        StartGame();
        int started = 0;
        // Subscribed after StartGame(), whose splash removal also raises GameStarted, so the count
        // covers the restarts alone.
        auto countStarts = binder.GetInstance<GameStarted>()->Subscribe([&] { ++started; });
        auto restart = binder.GetInstance<RestartGame>();
        restart->Dispatch();
        // With 0 this runs no frame, and both dispatches fall into the same one.
        Frames(framesBetween);
        restart->Dispatch();
        EXPECT_TRUE(log.Contains("RestartGame ignored: a restart is already under way"));
        Frames(6);
        EXPECT_THAT(Loaded(), ElementsAre("Loader", "Game_One"));
        EXPECT_EQ(Active(), "Game_One");
        // Two dispatches, one restart: the second is dropped, not queued, so one start and one
        // scene load are seen.
        EXPECT_EQ(started, 1);
        EXPECT_EQ(sceneLoaded, 1);
        EXPECT_FALSE(SplashShown());
        EXPECT_FALSE(binder.GetInstance<RestartGate>()->underWay());
        EXPECT_EQ(commands.runningCount(), 0u);

        // Once the new scene is active the next restart runs again.
        log.Clear();
        restart->Dispatch();
        Frames(6);
        EXPECT_FALSE(log.Contains("RestartGame ignored: a restart is already under way"));
        // The counters were not reset, so 2 means exactly one more restart.
        EXPECT_EQ(started, 2);
        EXPECT_EQ(sceneLoaded, 2);
        EXPECT_THAT(Loaded(), ElementsAre("Loader", "Game_One"));
        // The next pass expects the "ignored" message again and must not find the one from this
        // pass.
        log.Clear();
    }
}

TEST_F(SceneFlowTest, AThrowingGameStartedListenerNeitherKeepsTheSplashNorSilencesTheOthers) {
    binder.GetInstance<ISplash>()->Show({}, 0.4f);
    int later = 0;
    // Subscribed ahead of the counting listener, so the exception comes first and the count shows
    // whether delivery went on.
    auto throwing =
        binder.GetInstance<GameStarted>()->Subscribe([] { throw std::runtime_error("listener broke"); });
    auto counting = binder.GetInstance<GameStarted>()->Subscribe([&] { ++later; });
    // Removing the splash is what raises GameStarted, so an exception in a listener passes through
    // this command. It must still hide the splash and finish.
    binder.GetInstance<RemoveSplashNow>()->Dispatch();
    EXPECT_FALSE(SplashShown());
    EXPECT_EQ(later, 1);
    EXPECT_TRUE(log.ContainsPart("Exception in listener of GameStarted: listener broke"));
    EXPECT_EQ(commands.runningCount(), 0u);
}

TEST_F(SceneFlowTest, EachQueuedGameStartedActionRunsEvenIfAnEarlierOneThrows) {
    auto awaiter = binder.GetInstance<GameStartedAwaiter>();
    std::vector<std::string> ran;
    awaiter->OnGameStarted([&] { ran.push_back("first"); });
    awaiter->OnGameStarted([] { throw std::runtime_error("action broke"); });
    awaiter->OnGameStarted([&] { ran.push_back("third"); });
    binder.GetInstance<GameStarted>()->Dispatch();
    // Each queued action runs once: after a second signal the list still holds a single "first"
    // and a single "third".
    binder.GetInstance<GameStarted>()->Dispatch();
    EXPECT_THAT(ran, ElementsAre("first", "third"));
    EXPECT_TRUE(log.ContainsPart("Exception in queued action of GameStartedAwaiter: action broke"));
}

TEST_F(SceneFlowTest, ACheckerThatCannotBeInjectedIsDisabledInsteadOfStartingWithoutItsConfiguration) {
    // Taken away after the module was installed but before the scene loads, so that the injection
    // of the checker is what fails.
    binder.Unbind<GameSceneConfig>();
    runtime.scenes().LoadSceneAsync("Game");
    Frames(3);
    auto* checker = runtime.FindObjectOfType<GameSceneChecker>(true);
    ASSERT_NE(checker, nullptr);
    EXPECT_FALSE(checker->enabled());
    // A disabled checker must not announce its scene: GameSceneLoaded would let the game start
    // without a configuration.
    EXPECT_EQ(sceneLoaded, 0);
    EXPECT_TRUE(log.ContainsPart(
        "Exception in GameSceneChecker injection of Checker: No binding for Game::Flow::GameSceneConfig"));
}

}  // namespace
