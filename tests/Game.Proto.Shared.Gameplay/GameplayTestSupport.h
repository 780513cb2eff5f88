/*
 * Gives gameplay tests a running engine, a binder published as the context for views, and one
 * event log that shows the order of calls across signals, rewards and vibrations. GameplayWorld
 * binds everything in its constructor, so a test can add its own bindings before it loads a scene.
 * Scenes come from builder functions, and time moves only when Frames is called, directly or
 * through the load, unload and tap helpers. The destructor clears the published context, so one
 * test's binder does not remain for the next.
 */
#pragma once

#include <Brisendo.Rewards/CurrencyReward.h>
#include <Brisendo.Rewards/IRewarder.h>
#include <Brisendo.Sounds/IVibrations.h>
#include <Engine/Camera.h>
#include <Engine/Physics/BoxCollider.h>
#include <Engine/Physics/Rigidbody.h>
#include <Engine/Physics/SphereCollider.h>
#include <Engine/Runtime.h>
#include <Engine/Scene.h>
#include <Engine/SceneObject.h>
#include <Game.Flow/GameSceneConfig.h>
#include <Game.Proto.Shared/GameSignals.h>
#include <Game.Proto.Shared/IFloorHardnessProvider.h>
#include <Game.Proto.Shared/IRewardProvider.h>
#include <Game.Proto.Shared/ITutorial.h>
#include <Game.Proto.Shared/Tutorial.h>
#include <Inject/Context.h>
#include <Inject/InjectionBinder.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace GameplayTests {

using namespace Game::Proto::Shared;
using Brisendo::Currencies::Amount;

// Keeps what was given, and writes "reward" into the shared event log.
class RecordingRewarder final : public Brisendo::Rewards::IRewarder {
public:
    // Keeps a reference to the log, so the vector has to outlive the rewarder.
    explicit RecordingRewarder(std::vector<std::string>& events) : events_(events) {}
    void GiveReward(std::shared_ptr<Brisendo::Rewards::Reward> reward) override {
        // A bare reward is wrapped in default options, so both forms end up in the overload below
        // and `given` holds one type.
        GiveReward(std::make_shared<Brisendo::Rewards::RewardOptions>(std::move(reward)));
    }
    void GiveReward(std::shared_ptr<Brisendo::Rewards::RewardOptions> options) override {
        events_.push_back("reward");
        given.push_back(options);
        // Thrown only after the call has been logged and stored, so a test can see that a failed
        // payment was attempted.
        if (fails) throw std::runtime_error("the wallet is gone");
    }
    void GiveRewards(const std::vector<std::shared_ptr<Brisendo::Rewards::Reward>>& rewards) override {
        // With `fails` set, the first reward throws and the rest are neither logged nor kept.
        for (const auto& r : rewards) GiveReward(r);
    }
    void GiveRewards(const std::vector<std::shared_ptr<Brisendo::Rewards::RewardOptions>>& options) override {
        for (const auto& o : options) GiveReward(o);
    }
    std::string SaveDelayReward(const Brisendo::Rewards::Reward&) override { return {}; }
    bool RemoveDelayReward(const std::string&) override { return false; }

    std::vector<std::shared_ptr<Brisendo::Rewards::RewardOptions>> given;
    bool fails = false;

private:
    std::vector<std::string>& events_;
};

// Only the two impacts write to the log. Changing the settings leaves no trace, and vibrations
// report themselves as enabled whatever is set.
class RecordingVibrations final : public Brisendo::Sounds::IVibrations {
public:
    explicit RecordingVibrations(std::vector<std::string>& events) : events_(events) {}
    bool Enabled() const override { return true; }
    void SetEnabled(bool) override {}
    void LightImpact() override { events_.push_back("light"); }
    void HeavyImpact() override { events_.push_back("heavy"); }
    void ApplyDefaultSettings(bool) override {}

private:
    std::vector<std::string>& events_;
};

// Floor n is 10 + n hard and pays 100 + n coins.
struct TableHardness final : IFloorHardnessProvider {
    float GetFloorHardness(int level) const override { return 10.f + static_cast<float>(level); }
};
struct TableRewards final : IRewardProvider {
    Amount RewardForFloorLevel(int level) const override { return Amount(100.0 + level); }
};

// An engine, a context published for the views, the game's signals and recording doubles for what
// the views call outside the gameplay module. Every signal dispatch lands in `events`.
struct GameplayWorld {
    explicit GameplayWorld(Engine::RuntimeOptions options = {}) : runtime(std::move(options)) {
        binder.Bind<StartGame>().ToSingleton();
        binder.Bind<CompleteGame>().ToSingleton();
        binder.Bind<FloorDestroyed>().ToSingleton();
        binder.Bind<DamageDealt>().ToSingleton();
        binder.Bind<TutorialStepCompleted>().ToSingleton();
        binder.Bind<IFloorHardnessProvider>().To<TableHardness>().ToSingleton();
        binder.Bind<IRewardProvider>().To<TableRewards>().ToSingleton();
        // The doubles are bound as existing objects, so the instances the views call are the ones
        // a test inspects through `rewarder` and `vibrations`.
        binder.Bind<Brisendo::Rewards::IRewarder>().ToValue(rewarder);
        binder.Bind<Brisendo::Sounds::IVibrations>().ToValue(vibrations);
        binder.Bind<Game::Flow::GameSceneConfig>().ToValue(sceneConfig);
        binder.Bind<ITutorial>().To<Tutorial>().ToSingleton();
        // The binder holds the same configuration object, so filling it in after the binding still
        // reaches the views.
        sceneConfig->JumpConfig = std::make_shared<Game::Flow::JumpConfig>();
        Inject::Context::Publish(binder);

        // FloorDestroyed, DamageDealt and TutorialStepCompleted are logged. StartGame and
        // CompleteGame are bound but leave no entry of their own.
        destroyed = Signal<FloorDestroyed>().Subscribe([this](std::int32_t level, std::int32_t tier) {
            events.push_back("destroyed " + std::to_string(level) + " " + std::to_string(tier));
        });
        damage = Signal<DamageDealt>().Subscribe([this](Amount amount) {
            // The amount is cut to a whole number to keep the text simple: 103.0 becomes "damage
            // 103".
            events.push_back("damage " + std::to_string(static_cast<int>(amount.Value())));
        });
        completed = Signal<TutorialStepCompleted>().Subscribe([this] { events.push_back("step completed"); });
    }
    // The subscriptions capture `this` and the doubles refer to `events`, so a copy would go on
    // writing into the original's log.
    GameplayWorld(const GameplayWorld&) = delete;
    GameplayWorld& operator=(const GameplayWorld&) = delete;
    // Runs before any member is destroyed, so the context is cleared while the binder still
    // exists.
    virtual ~GameplayWorld() { Inject::Context::Clear(); }

    template <class S>
    S& Signal() {
        return *binder.GetInstance<S>();
    }
    // A scene built by `build` (its behaviours wake once it is whole), loaded and made active.
    Engine::Scene& LoadScene(const std::string& name, std::function<void(Engine::Scene&)> build) {
        runtime.scenes().Register(name, std::move(build));
        auto loading = runtime.scenes().LoadSceneAsync(name);
        // Loading is spread over frames. The limit of ten turns a load that never finishes into a
        // failure instead of an endless loop.
        for (int i = 0; i < 10 && !loading->isDone(); ++i) Frames();
        Engine::Scene* scene = runtime.scenes().GetSceneByName(name);
        if (scene == nullptr) throw std::runtime_error("scene " + name + " did not load");
        // Made active because helpers such as FloorTest::Made look only at the roots of the active
        // scene.
        runtime.scenes().SetActiveScene(*scene);
        return *scene;
    }
    void UnloadScene(Engine::Scene& scene) {
        auto unloading = runtime.scenes().UnloadSceneAsync(scene);
        // Waits in the same way, up to ten frames. Once the unload is done, references into the
        // scene must not be used.
        for (int i = 0; i < 10 && !unloading->isDone(); ++i) Frames();
    }
    void Frames(int count = 1) {
        // Each frame advances by the engine's own fixed step, so a number of frames stands for the
        // same time in every test.
        for (int i = 0; i < count; ++i) runtime.RunFrame(runtime.time().fixedDeltaTime);
    }
    // A press this frame (seen by every behaviour's Update), then the release.
    void Tap() {
        runtime.input().QueuePointer(true, {10.f, 10.f});
        Frames();
        runtime.input().QueuePointer(false, {10.f, 10.f});
        Frames();
    }
    void AddMainCamera(Engine::Scene& scene) {
        Engine::SceneObject& camera = scene.CreateObject("Main Camera");
        // The tag is what marks this as the main camera. A scene built without this call serves
        // the cases where there is none.
        camera.SetTag("MainCamera");
        camera.transform().SetPosition({0.f, 0.f, -20.f});
        camera.AddComponent<Engine::Camera>();
    }

    Engine::Runtime runtime;
    Inject::InjectionBinder binder;
    // Declared before the two doubles, whose initializers take a reference to it.
    std::vector<std::string> events;
    std::shared_ptr<RecordingRewarder> rewarder = std::make_shared<RecordingRewarder>(events);
    std::shared_ptr<RecordingVibrations> vibrations = std::make_shared<RecordingVibrations>(events);
    std::shared_ptr<Game::Flow::GameSceneConfig> sceneConfig =
        std::make_shared<Game::Flow::GameSceneConfig>();
    // Declared last and so destroyed first, while the binder and the log that the callbacks write
    // to are still there.
    Inject::Subscription destroyed, damage, completed;
};

// Each test gets a new fixture, and with it a new engine, binder and log, so nothing recorded in
// one test is seen by another.
struct GameplayFixture : ::testing::Test, GameplayWorld {};

}  // namespace GameplayTests
