#pragma once

// The two routers installed by their module over the game's signals and recording doubles: every
// call the routers make on the hub lands in `calls`, written as text.
#include <Brisendo.Advertising/Signals.h>
#include <Brisendo.Analytics/Interfaces.h>
#include <Engine/Runtime.h>
#include <Game.Analytics/GameAnalyticsInstaller.h>
#include <Game.Flow/GameSceneConfig.h>
#include <Game.Proto.Shared/BalanceMath.h>
#include <Game.Proto.Shared/GameSignals.h>
#include <Game.Proto.Shared/GameStatistics.h>
#include <Game.Proto.Shared/IFloorProvider.h>
#include <Game.Proto.Shared/JetpackBooster.h>
#include <Game.Proto.Shared/PlayerStats.h>
#include <Inject/CommandBinder.h>
#include <Inject/InjectionBinder.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace RouterTests {

using namespace Game::Proto::Shared;
using Brisendo::Analytics::EventParameters;
using Brisendo::Analytics::ParameterValue;
using Brisendo::Currencies::Amount;

// "name=<kind><text>" per parameter in name order; the kind matters to the services: i 32-bit
// integer, l 64-bit integer, f float, d double, b bool, s text, a amount.
inline std::string Describe(const EventParameters& parameters) {
    static constexpr const char* kinds = "ilfdbsa";
    std::string text;
    for (const auto& [name, value] : parameters) {
        if (!text.empty()) text += ' ';
        text += name + "=" + kinds[value.index()] + Brisendo::Analytics::TextOf(value);
    }
    return text;
}

// "<tag> <event> <parameters>" for a tagged event, "* <event> <parameters>" for one to every platform.
class RecordingAnalytics final : public Brisendo::Analytics::IAnalytics {
public:
    void TrackGameEvent(const std::string& eventName, const EventParameters& parameters) override {
        calls.push_back("* " + eventName + " " + Describe(parameters));
    }
    void TrackBusinessEvent(const std::string& currency, double amount, const Brisendo::Analytics::SpendingInfo& info,
                            const std::string&, const std::string&, const std::string&) override {
        calls.push_back("purchase " + currency + " " + std::to_string(amount) + " " + info.ToString());
    }
    void TrackGameEventWithTag(const std::string& tag, const std::string& eventName,
                               const EventParameters& parameters) override {
        calls.push_back(tag + " " + eventName + " " + Describe(parameters));
    }
    std::vector<std::string> calls;
};

struct FixedStatistics final : IGameStatisticsCollector {
    GameResults results;
    GameResults GetGameStatistics() const override { return results; }
};

struct FixedFloors final : IFloorProvider {
    std::vector<Engine::Ref<Floor>> floors;
    float firstFloorPosition = 0.f;
    const std::vector<Engine::Ref<Floor>>& Floors() const override { return floors; }
    float FirstFloorPosition() const override { return firstFloorPosition; }
};

struct RoutersWorld {
    RoutersWorld() {
        binder.Bind<Brisendo::Analytics::IAnalytics>().ToValue(analytics);
        binder.Bind<StartGame>().ToSingleton();
        binder.Bind<StatsUpgraded>().ToSingleton();
        binder.Bind<EarningsCollected>().ToSingleton();
        binder.Bind<StartingUsingBooster>().ToSingleton();
        binder.Bind<CharacterJumped>().ToSingleton();
        binder.Bind<TutorialStepCompleted>().ToSingleton();
        binder.Bind<Brisendo::Advertising::RewardedAdRequested>().ToSingleton();
        binder.Bind<Brisendo::Advertising::RewardedAdStarted>().ToSingleton();
        binder.Bind<Brisendo::Advertising::RewardedAdWatched>().ToSingleton();
        binder.Bind<Brisendo::Advertising::InterstitialAdRequested>().ToSingleton();
        binder.Bind<Brisendo::Advertising::InterstitialAdStarted>().ToSingleton();
        binder.Bind<Brisendo::Advertising::InterstitialAdWatched>().ToSingleton();
        binder.Bind<PlayerStats>().ToValue(stats);
        binder.Bind<IGameStatisticsCollector>().ToValue(statistics);
        binder.Bind<IFloorProvider>().ToValue(floors);
        binder.Bind<IGameBalance>().ToValue(balance);
        binder.Bind<JetpackBooster>().ToValue(booster);
    }
    // What the program does: bind at installation, make the routers when the modules start.
    void Install() {
        Game::Analytics::GameAnalyticsInstaller installer;
        installer.ContextInstaller()->ExecuteAfterBind(binder, commands);
        initializer = installer.LogicInitializer();
        initializer->InjectFrom(binder);
        initializer->Prepare();
    }
    // A run start as the game makes it: the statistics collector counts the run before the router hears it.
    void StartRun() {
        ++stats->AttemptsCount;
        Signal<StartGame>().Dispatch();
    }
    template <class S>
    S& Signal() {
        return *binder.GetInstance<S>();
    }
    // Frames of 1/60 s of real time each, whatever the time scale.
    void RealSeconds(int seconds) {
        for (int i = 0; i < seconds * 60; ++i) runtime.RunFrame(1.f / 60.f);
    }
    std::vector<std::string> TakeCalls() { return std::exchange(analytics->calls, {}); }

    Engine::Runtime runtime;
    Inject::InjectionBinder binder;
    Inject::CommandBinder commands{binder};
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
    std::shared_ptr<PlayerStats> stats = std::make_shared<PlayerStats>();
    std::shared_ptr<FixedStatistics> statistics = std::make_shared<FixedStatistics>();
    std::shared_ptr<FixedFloors> floors = std::make_shared<FixedFloors>();
    std::shared_ptr<BalanceMath> balance = std::make_shared<BalanceMath>();
    std::shared_ptr<JetpackBooster> booster =
        std::make_shared<JetpackBooster>(balance, nullptr, std::make_shared<Game::Flow::GameSceneConfig>());
    std::shared_ptr<Brisendo::Core::IModuleInitializer> initializer;
};

struct RoutersFixture : ::testing::Test, RoutersWorld {
    void SetUp() override { Install(); }
};

}  // namespace RouterTests
