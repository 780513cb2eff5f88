#pragma once

#include <Brisendo.Advertising/Signals.h>
#include <Brisendo.Analytics/AnalyticEventsRouter.h>
#include <Brisendo.Currencies/Amount.h>
#include <Engine/Math.h>
#include <Game.Analytics/Parameters.h>
#include <Game.Proto.Shared/GameSignals.h>
#include <Game.Proto.Shared/GameStatistics.h>
#include <Game.Proto.Shared/IFloorProvider.h>
#include <Game.Proto.Shared/IGameBalance.h>
#include <Game.Proto.Shared/JetpackBooster.h>
#include <Game.Proto.Shared/PlayerStats.h>
#include <Game.Proto.Shared/PlayerUpgrade.h>
#include <Inject/Subscription.h>

#include <cstdint>
#include <memory>
#include <string>

namespace Game::Analytics {

class RealTimeRepeater;

// The run funnel: "GameStart"/"level_start" at every run start, "JumpOne"/"JumpTwo"/"JumpThree" per
// jump, "TurboUsed" per jetpack use, "Upgrade"/"upgrade", "TutorialStepComplete",
// "GameOver"/"RewardCollected"/"level_finish" when the earnings are collected, and "TotalSeconds"
// every 15 seconds of real time. Most events go out three times, tagged "firebase", "appsflyer" and
// "facebook"; AppMetrica's own events are tagged "appmetrica". Values are read when the event is
// sent; the run's attempt number has already been raised by the statistics collector, which hears
// StartGame first.
class GameAnalyticsEventRouter : public Brisendo::Analytics::AnalyticEventsRouter {
public:
    static constexpr float TotalSecondsPeriod = 15.f;

    GameAnalyticsEventRouter();
    ~GameAnalyticsEventRouter() override;

    // Injected: the six game signals listened to, RewardedAdWatched (not listened to), PlayerStats,
    // IGameStatisticsCollector, JetpackBooster, IFloorProvider, IGameBalance.
    void InjectFrom(Inject::InjectionBinder& binder) override;

    // Listens to the game's signals, then starts the real-time tracker (once for the router's life).
    void Subscribe() override;
    // Stops listening to the signals; the time tracker goes on.
    void Unsubscribe() override;

    // "placeOfUse" of a jetpack use at height y: 0 at the top of the jump arc, 100 at the first
    // floor's height, negative above the arc, at most 101; rounded half to even.
    static std::int32_t PlaceOfUse(float jumpPeek, float firstFloorPosition, float y);

    std::shared_ptr<Proto::Shared::StartGame> StartGame;
    std::shared_ptr<Proto::Shared::StatsUpgraded> StatsUpgraded;
    std::shared_ptr<Proto::Shared::EarningsCollected> EarningsCollected;
    std::shared_ptr<Proto::Shared::StartingUsingBooster> StartingUsingBooster;
    std::shared_ptr<Proto::Shared::CharacterJumped> CharacterJumped;
    std::shared_ptr<Proto::Shared::TutorialStepCompleted> TutorialStepCompleted;
    std::shared_ptr<Brisendo::Advertising::RewardedAdWatched> RewardedAdWatched;
    std::shared_ptr<Proto::Shared::PlayerStats> PlayerStats;
    std::shared_ptr<Proto::Shared::IGameStatisticsCollector> GameStatisticsCollector;
    std::shared_ptr<Proto::Shared::JetpackBooster> Booster;
    std::shared_ptr<Proto::Shared::IFloorProvider> FloorProvider;
    std::shared_ptr<Proto::Shared::IGameBalance> GameBalance;

    std::int32_t BoosterAttempt = 0;
    std::int32_t JumpCount = 0;
    std::int32_t TotalSeconds = 0;

private:
    void OnStartGame();
    void OnTutorialStepCompleted();
    void OnStatsUpgraded(Proto::Shared::PlayerUpgrade upgrade, std::int32_t level,
                         Brisendo::Currencies::Amount spent);
    void OnEarningsCollected(std::int32_t total, std::int32_t game, bool hasWatchAd);
    void OnStartingUsingBooster(Engine::Vector3 position, float fullness);
    void OnCharacterJumped(const std::string& result);
    void OnTotalSeconds();

    // "attempt", the four levels and "bestFloor", which most events carry.
    Parameters PlayerParameters() const;
    // To Firebase, AppsFlyer and Facebook, in that order, with the same parameters.
    void SendToThree(const std::string& eventName, const Parameters& parameters);
    void SendToAppMetrica(const std::string& eventName, const Parameters& parameters);

    Inject::Subscription onStartGame_, onStatsUpgraded_, onEarningsCollected_, onStartingUsingBooster_,
        onCharacterJumped_, onTutorialStepCompleted_;
    std::unique_ptr<RealTimeRepeater> totalSecondsTracker_;
};

}  // namespace Game::Analytics
