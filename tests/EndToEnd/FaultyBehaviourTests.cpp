#include <App/GameHost.h>
#include <Brisendo.Core/AppRoot.h>
#include <Engine/Scene.h>
#include <Engine/SceneObject.h>
#include <Game.Flow/GameStartedAwaiter.h>
#include <Game.Flow/Signals.h>
#include <TestSupport/LogCapture.h>
#include <TestSupport/BootedGame.h>
#include <TestSupport/TempDir.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <stdexcept>
#include <string>

namespace {

using Calls = std::map<std::string, int>;

// Game code with a fault in every hook: each call throws.
struct Faulty : Engine::Behaviour {
    explicit Faulty(Calls* calls) : calls(calls) {}
    Calls* calls;
    void Fail(const std::string& hook) {
        ++(*calls)[hook];
        throw std::runtime_error("game code failed in " + hook);
    }
    void Awake() override { Fail("Awake"); }
    void Start() override { Fail("Start"); }
    void Update() override { Fail("Update"); }
    void FixedUpdate() override { Fail("FixedUpdate"); }
    void LateUpdate() override { Fail("LateUpdate"); }
    void OnDestroy() override { Fail("OnDestroy"); }
};

// Notes every frame it is updated in.
struct FrameNoter : Engine::Behaviour {
    explicit FrameNoter(std::vector<int>* frames) : frames(frames) {}
    std::vector<int>* frames;
    void Update() override { frames->push_back(Engine::GetTime().frameCount); }
};

struct FaultyBehaviourTest : ::testing::Test, TestSupport::BootedGame {
    TestSupport::LogCapture log;
    Calls calls;  // TearDown ends the host first: its shutdown still calls hooks
    std::vector<int> frames;

    void SetUp() override {
        Create();
        // The gameplay scene as shipped, plus a faulty object and, after it, a healthy one.
        auto& scenes = host->runtime().scenes();
        auto shipped = scenes.GetBuilder("Game_One");
        ASSERT_TRUE(shipped);
        scenes.Register("Game_One", [this, shipped](Engine::Scene& scene) {
            shipped(scene);
            scene.CreateObject("Faulty").AddComponent<Faulty>(&calls);
            scene.CreateObject("Healthy").AddComponent<FrameNoter>(&frames);
        });
        host->Boot();
    }
    // The host goes first: its shutdown still calls the faulty object's hooks, which note into `calls`.
    void TearDown() override { Shutdown(); }
    std::size_t Logged(const std::string& hook) const {
        const auto lines = log.texts();
        const std::string line = "Exception in " + hook + " of Faulty: game code failed in " + hook;
        return static_cast<std::size_t>(std::count(lines.begin(), lines.end(), line));
    }
};

// The game boots, plays on and restarts around a behaviour that throws in every hook; the healthy
// behaviour beside it is updated every single frame; each throw is one log line.
TEST_F(FaultyBehaviourTest, TheGameBootsAndRunsAroundABehaviourThatThrowsInEveryHook) {
    ASSERT_TRUE(RunUntil([&] { return GameStarted(); }, 900));
    host->RunFrames(60);
    ASSERT_FALSE(frames.empty());
    const int first = frames.front();
    EXPECT_EQ(frames.back() - first + 1, static_cast<int>(frames.size())) << "no frame skipped";
    EXPECT_EQ(frames.back(), host->runtime().time().frameCount);

    // A restart destroys the faulty object (its OnDestroy throws) and still brings the next scene.
    int loaded = 0;
    auto counting = context().GetInstance<Game::Flow::GameSceneLoaded>()->Subscribe([&] { ++loaded; });
    context().GetInstance<Game::Flow::RestartGame>()->Dispatch();
    ASSERT_TRUE(RunUntil([&] { return loaded == 1; }, 300));
    host->RunFrames(10);

    for (const char* hook : {"Awake", "Start", "Update", "FixedUpdate", "LateUpdate", "OnDestroy"}) {
        EXPECT_GE(calls[hook], 1) << hook;
        EXPECT_EQ(Logged(hook), static_cast<std::size_t>(calls[hook])) << hook;
    }
    EXPECT_EQ(calls["Awake"], 2) << "one per gameplay scene";
    EXPECT_EQ(calls["OnDestroy"], 1);
    EXPECT_EQ(frames.back(), host->runtime().time().frameCount);
}

}  // namespace
