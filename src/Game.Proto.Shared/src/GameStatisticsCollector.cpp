/*
 * Gathers the figures of one run. StartGame clears the tallies and fixes the earnings multiplier,
 * the floor and damage signals add to them, and CompleteGame requests a save if the run beat the
 * best floor. GetGameStatistics can be read at any point and returns a copy.
 */
#include <Engine/Log.h>
#include <Game.Proto.Shared/GameStatistics.h>
#include <Inject/InjectionBinder.h>

#include <cmath>
#include <string>

namespace Game::Proto::Shared {

void GameStatisticsCollector::InjectFrom(Inject::InjectionBinder& binder) {
    startGame_ = binder.GetInstance<StartGame>();
    completeGame_ = binder.GetInstance<CompleteGame>();
    floorDestroyed_ = binder.GetInstance<FloorDestroyed>();
    damageDealt_ = binder.GetInstance<DamageDealt>();
    saveRequested_ = binder.GetInstance<Brisendo::Saves::SaveRequested>();
    playerStats_ = binder.GetInstance<PlayerStats>();
    const_ = binder.GetInstance<IConstProvider>();
}

void GameStatisticsCollector::PostConstruct() {
    onStartGame_ = startGame_->Subscribe([this] { OnStartGame(); });
    // Floors are counted whether or not a run is active; running_ guards only the completion.
    onFloorDestroyed_ = floorDestroyed_->Subscribe([this](std::int32_t, std::int32_t) { ++floorsDestroyed_; });
    onDamageDealt_ = damageDealt_->Subscribe([this](Brisendo::Currencies::Amount amount) { OnDamageDealt(amount); });
    onCompleteGame_ = completeGame_->Subscribe([this] { OnCompleteGame(); });
}

GameResults GameStatisticsCollector::GetGameStatistics() const {
    // The damage sum is handed over unmultiplied, beside the multiplier.
    return GameResults{floorsDestroyed_, damageSum_, multiplier_};
}

void GameStatisticsCollector::OnStartGame() {
    ++playerStats_->AttemptsCount;
    floorsDestroyed_ = 0;
    damageSum_ = 0;
    bestFloorAtStart_ = playerStats_->BestFloor;
    running_ = true;
    // An increase of 0.1 per level at multiplier level 3 gives 1.3; level 0 gives 1.
    const float multiplier =
        1.f + const_->MultiplierIncreasePerLevel() * static_cast<float>(playerStats_->MultiplierLevel());
    if (!std::isfinite(multiplier)) {
        Engine::Log::Error("GameStatisticsCollector: the earnings multiplier is not a number; the run earns x1");
        multiplier_ = 1.f;
        return;
    }
    multiplier_ = multiplier;
}

void GameStatisticsCollector::OnDamageDealt(Brisendo::Currencies::Amount amount) {
    // A single NaN added to the sum would keep it NaN until the next StartGame.
    if (!std::isfinite(amount.Value())) {
        Engine::Log::Error("GameStatisticsCollector: ignored a damage that is not a number");
        return;
    }
    damageSum_ += amount;
}

// Listeners of CompleteGame may run before or after the one that records the best floor: the run is
// compared with the best floor it started from, and the save is made at the end of the frame.
void GameStatisticsCollector::OnCompleteGame() {
    // A repeated CompleteGame without a new StartGame is ignored, so a run requests at most one
    // save.
    if (!running_) return;
    running_ = false;
    // Equalling the best is not enough: from a best of 12, 13 floors request a save and 12 do not.
    if (floorsDestroyed_ > bestFloorAtStart_) saveRequested_->Dispatch();
}

}  // namespace Game::Proto::Shared
