#pragma once

#include <Brisendo.Currencies/Amount.h>
#include <Brisendo.Saves/SaveRequested.h>
#include <Game.Proto.Shared/GameSignals.h>
#include <Game.Proto.Shared/IConstProvider.h>
#include <Game.Proto.Shared/PlayerStats.h>
#include <Inject/Injectable.h>
#include <Inject/Subscription.h>

#include <cstdint>
#include <memory>

namespace Game::Proto::Shared {

// The statistics of one run, handed out by copy.
struct GameResults {
    std::int32_t floorsDestroyed = 0;
    // The coins paid by the floors broken in the run.
    Brisendo::Currencies::Amount damageDealt = 0;
    // The run's earnings multiplier.
    float multiplier = 1.f;
};

class IGameStatisticsCollector {
public:
    virtual ~IGameStatisticsCollector() = default;
    // A fresh copy of the current run's values; they stay readable after the run ends.
    virtual GameResults GetGameStatistics() const = 0;
};

// Counts the run: the runs started (at every StartGame, before any other reader of the count hears
// it, as it is made before them), the floors broken and the coins they paid. The values are reset at
// each StartGame.
//
// A new best floor is kept by a save of its own: the floors' rewards are saved as they are paid,
// before the run ends and the best floor changes, and collecting may pay nothing more.
class GameStatisticsCollector final : public IGameStatisticsCollector, public Inject::IInjectable {
public:
    void InjectFrom(Inject::InjectionBinder& binder) override;
    void PostConstruct() override;

    GameResults GetGameStatistics() const override;

private:
    void OnStartGame();
    void OnDamageDealt(Brisendo::Currencies::Amount amount);
    void OnCompleteGame();

    std::shared_ptr<StartGame> startGame_;
    std::shared_ptr<CompleteGame> completeGame_;
    std::shared_ptr<FloorDestroyed> floorDestroyed_;
    std::shared_ptr<DamageDealt> damageDealt_;
    std::shared_ptr<Brisendo::Saves::SaveRequested> saveRequested_;
    std::shared_ptr<PlayerStats> playerStats_;
    std::shared_ptr<IConstProvider> const_;
    Inject::Subscription onStartGame_, onCompleteGame_, onFloorDestroyed_, onDamageDealt_;

    std::int32_t floorsDestroyed_ = 0;
    Brisendo::Currencies::Amount damageSum_ = 0;
    float multiplier_ = 1.f;
    // The best floor when the run started: a run that beats it is saved when it ends.
    std::int32_t bestFloorAtStart_ = 0;
    bool running_ = false;
};

}  // namespace Game::Proto::Shared
