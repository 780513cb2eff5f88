/*
 * Runs the gameplay scene inside the booted game and checks that reloading it leaves no listeners
 * or behaviours behind, and that breaking its top floor pays once. SetUp brings the game to that
 * scene and lets a few frames pass before a test takes its baselines. The reload test compares
 * listener and behaviour counts with those baselines after each restart. The building test
 * dispatches StartGame, then reaches the floors, the wallet and the reward through the context and
 * reads the result from the wallet and the on-screen counter.
 */
#include <App/GameHost.h>
#include <Brisendo.Core/AppRoot.h>
#include <Brisendo.Currencies/Coins.h>
#include <Brisendo.Wallet/IWallet.h>
#include <Engine/Scene.h>
#include <Engine/Ui/Text.h>
#include <Game.Flow/GameStartedAwaiter.h>
#include <Game.Flow/Signals.h>
#include <Game.Proto.Shared/BrokenRoofCreator.h>
#include <Game.Proto.Shared/Floor.h>
#include <Game.Proto.Shared/FloorsDestroyedCounter.h>
#include <Game.Proto.Shared/GameSignals.h>
#include <Game.Proto.Shared/IFloorProvider.h>
#include <Game.Proto.Shared/IRewardProvider.h>
#include <Game.Proto.Shared/SceneMarkers.h>
#include <Game.Proto.Shared/TapToBoost.h>
#include <Game.Proto.Shared/TutorialTriggerView.h>
#include <TestSupport/LogCapture.h>
#include <TestSupport/BootedGame.h>
#include <TestSupport/TempDir.h>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

namespace {

using namespace Game::Proto::Shared;

// The whole game, booted headless in a fresh data directory, up to its first gameplay scene.
struct GameplaySceneTest : ::testing::Test, TestSupport::BootedGame {
    TestSupport::LogCapture log;

    void SetUp() override {
        Boot();
        // A fatal failure in SetUp makes the test framework skip the test body, so no test works
        // on a game that has not started; TearDown still runs.
        ASSERT_TRUE(RunUntilStarted());
        host->RunFrames(5);
    }
    void TearDown() override { Shutdown(); }
    // Listeners of every signal that the gameplay scene's views or the gameplay services hear.
    std::map<std::string, std::size_t> Listeners() {
        // Returned as a map by name, so a failed comparison prints which signal's count has moved.
        auto& c = context();
        return {
            {"StartGame", c.GetInstance<StartGame>()->listenerCount()},
            {"CompleteGame", c.GetInstance<CompleteGame>()->listenerCount()},
            {"FloorDestroyed", c.GetInstance<FloorDestroyed>()->listenerCount()},
            {"DamageDealt", c.GetInstance<DamageDealt>()->listenerCount()},
            {"TutorialStepCompleted", c.GetInstance<TutorialStepCompleted>()->listenerCount()},
            {"GameSceneLoaded", c.GetInstance<Game::Flow::GameSceneLoaded>()->listenerCount()},
            {"GameStarted", c.GetInstance<Game::Flow::GameStarted>()->listenerCount()},
        };
    }
};

TEST_F(GameplaySceneTest, FiftyReloadsLeaveOneSubscriptionPerLiveViewAndNothingBehind) {
    const auto listeners = Listeners();
    ASSERT_EQ(runtime().FindObjectsOfType<FloorsDestroyedCounter>().size(), 1u);
    ASSERT_EQ(runtime().FindObjectsOfType<TapToBoost>().size(), 1u);
    // The views of the first scene are among the listeners: the counter hears FloorDestroyed, the
    // hint CompleteGame.
    auto& floorDestroyed = *context().GetInstance<FloorDestroyed>();
    auto& completeGame = *context().GetInstance<CompleteGame>();
    // One view of this kind was asserted above, so the rest are services: 4 listeners mean 3
    // services, and each round must again give 3 plus the one live counter.
    const std::size_t servicesOnFloorDestroyed = floorDestroyed.listenerCount() - 1;
    const std::size_t servicesOnCompleteGame = completeGame.listenerCount() - 1;
    // Counts behaviours of all types, so a leaked object shows even if it listens to none of the
    // signals above.
    const std::size_t behaviours = runtime().behaviourCount();

    auto restart = context().GetInstance<Game::Flow::RestartGame>();
    auto sceneLoaded = context().GetInstance<Game::Flow::GameSceneLoaded>();
    int loaded = 0;
    // Subscribed after `listeners` was taken, so GameSceneLoaded reads one higher from here on: a
    // baseline of 2 becomes 3 until the loop takes the one off again.
    auto countLoads = sceneLoaded->Subscribe([&] { ++loaded; });
    for (int round = 1; round <= 50; ++round) {
        Engine::Ref<Engine::Scene> old(runtime().scenes().GetActiveScene());
        restart->Dispatch();
        // Waits for the load and for the end of the old scene. Counting while both scenes live
        // would find two sets of views.
        ASSERT_TRUE(RunUntil([&] { return loaded == round && !old; }, 240)) << "round " << round;
        host->RunFrames(2);
        auto now = Listeners();
        now["GameSceneLoaded"] -= 1;  // this test's own
        ASSERT_EQ(now, listeners) << "round " << round;
        const std::size_t counters = runtime().FindObjectsOfType<FloorsDestroyedCounter>().size();
        const std::size_t hints = runtime().FindObjectsOfType<TapToBoost>().size();
        ASSERT_EQ(counters, 1u);
        ASSERT_EQ(hints, 1u);
        ASSERT_EQ(floorDestroyed.listenerCount(), servicesOnFloorDestroyed + counters);
        ASSERT_EQ(completeGame.listenerCount(), servicesOnCompleteGame + hints);
        ASSERT_EQ(runtime().behaviourCount(), behaviours)
            << "round " << round << ": objects of old scenes are left";
    }
}

TEST_F(GameplaySceneTest, TheBuildingStandsReadyAndItsTopFloorPaysItsCoinsOnceWhenBroken) {
    EXPECT_EQ(runtime().FindObjectsOfType<BrokenRoofCreator>().size(), 1u);
    EXPECT_EQ(runtime().FindObjectsOfType<FailPlane>().size(), 1u);
    EXPECT_EQ(runtime().FindObjectsOfType<PerfectJumpMarker>().size(), 1u);
    EXPECT_EQ(runtime().FindObjectsOfType<TutorialTriggerView>().size(), 2u);

    // The floors are read right after this call with no frame in between, so the building must be
    // complete when Dispatch returns.
    context().GetInstance<StartGame>()->Dispatch();
    auto provider = context().GetInstance<IFloorProvider>();
    const auto& floors = provider->Floors();
    // Fatal, because front() and back() below need a list that is not empty.
    ASSERT_GT(floors.size(), 30u) << "room for a strong run";
    EXPECT_EQ(floors.front()->level, 0);
    EXPECT_TRUE(provider->FirstFloorPosition() < 0.f && provider->FirstFloorPosition() > -1.f)
        << "the roof is the first floor";
    EXPECT_FALSE(floors.back()->CanBeBroken()) << "the bottom of the building holds";
    // Compares neighbours, so 31 floors give 30 pairs. With level 0 at the front and steps of
    // exactly one, the floor at index i has level i.
    for (std::size_t i = 0; i + 1 < floors.size(); ++i) {
        ASSERT_GT(floors[i]->Position(), floors[i + 1]->Position());
        ASSERT_EQ(floors[i + 1]->level, floors[i]->level + 1) << "each floor lower is one level harder";
    }

    auto wallet = context().GetInstance<Brisendo::Wallet::IWallet>();
    const auto& coins = Brisendo::Currencies::Coins::Instance();
    const double before = wallet->GetAmountOf(coins).Value();
    const double reward = context().GetInstance<IRewardProvider>()->RewardForFloorLevel(0).Value();
    // With a reward of zero the balance check at the end would pass even if nothing was paid.
    ASSERT_GT(reward, 0.0);
    Floor& top = *floors.front();
    const Engine::Vector3 at = top.sceneObject().transform().position();
    // The same floor is broken twice within one frame. Starting from 10 coins with a reward of 5,
    // the wallet must end at 15, not 20, and the counter at 1.
    top.Break(at, 1);
    top.Break(at, 1);
    host->RunFrames(240);  // long enough for any flight of the coins

    EXPECT_EQ(wallet->GetAmountOf(coins).Value(), before + reward);
    auto* counter = runtime().FindObjectOfType<FloorsDestroyedCounter>();
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(counter->floorsField->text(), "1");
    // The capture began before the boot, so an exception logged during start-up fails this check
    // too.
    EXPECT_FALSE(log.ContainsPart("Exception")) << "breaking a floor of the shipped building raises nothing";
}

}  // namespace
