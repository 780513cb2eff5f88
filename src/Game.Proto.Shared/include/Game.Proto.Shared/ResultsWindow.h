#pragma once

#include <Brisendo.Advertising/AdInterfaces.h>
#include <Brisendo.Advertising/InterstitialConfig.h>
#include <Brisendo.Currencies/Amount.h>
#include <Brisendo.Rewards/IRewarder.h>
#include <Brisendo.Ui/Window.h>
#include <Engine/Object.h>
#include <Game.Flow/Signals.h>
#include <Game.Proto.Shared/GameSignals.h>
#include <Game.Proto.Shared/LevelFader.h>
#include <Game.Proto.Shared/PlayerStats.h>
#include <Inject/LazyInject.h>

#include <cstdint>
#include <memory>

namespace Engine {
class Button;
class SceneObject;
class Text;
}  // namespace Engine

namespace Game::Proto::Shared {

class ResultWindowOptions : public Brisendo::Ui::IWindowOptions {
public:
    std::int32_t floorsDestroyed = 0;
    Brisendo::Currencies::Amount damageDealt = 0;
    float multiplier = 1.f;
    bool isNewBest = false;
};

// The end of a run: the floors, the coins and the multiplier, an offer to triple the earnings for a
// rewarded video, and collect. Its life: opened -> (watching an ad -> watched or not) -> collected
// (no click acts any more) -> an interstitial when one is due -> closed -> destroyed, whereupon the
// level fader covers the screen and the game restarts.
class ResultsWindow final : public Brisendo::Ui::WindowOf<ResultWindowOptions> {
public:
    static constexpr const char* kTriplePlacement = "EarnX3";
    static constexpr const char* kInterstitialPlacement = "Level_Complete";

    // Set in the template.
    Engine::Ref<Engine::Text> floorsDestroyed;
    Engine::Ref<Engine::Text> damageDealt;
    Engine::Ref<Engine::Text> multiplier;
    Engine::Ref<Engine::Text> totalEarnings;
    Engine::Ref<Engine::Button> tripleEarningsButton;
    Engine::Ref<Engine::Button> collectButton;
    Engine::Ref<Engine::SceneObject> newBestFloorIndicator;

    // Injected: RestartGame, EarningsCollected, PlayerStats, IAdvertiser, IRewarder,
    // SessionTemporaryData, InterstitialConfig; the level fader when it is first needed.
    void InjectFrom(Inject::InjectionBinder& binder) override;
    void Start() override;
    void OnDestroy() override;
    void Prepare() override;

    void OnTripleReward();
    void OnCollect();

    // The run's earnings with the multiplier, and the bonus of a watched video (0 until then).
    Brisendo::Currencies::Amount EarningForGame = 0;
    Brisendo::Currencies::Amount EarningForAd = 0;
    Brisendo::Currencies::Amount TotalEarnings() const { return EarningForGame + EarningForAd; }

    bool isCollected() const { return isCollected_; }
    bool isWatchingAd() const { return isWatchingAd_; }
    bool isRewardedVideoWatched() const { return isRewardedVideoWatched_; }

protected:
    void OnCreated() override;

private:
    friend struct ResultsWindowSteps;
    void FinishTriple(Brisendo::Advertising::AdWatchResult result);
    void CloseAfterCollect();
    bool InterstitialDue();
    void SetTripleShown(bool shown);

    std::shared_ptr<Game::Flow::RestartGame> restartGame_;
    std::shared_ptr<EarningsCollected> earningsCollected_;
    std::shared_ptr<PlayerStats> playerStats_;
    std::shared_ptr<Brisendo::Advertising::IAdvertiser> advertiser_;
    std::shared_ptr<Brisendo::Rewards::IRewarder> rewarder_;
    std::shared_ptr<SessionTemporaryData> session_;
    std::shared_ptr<Brisendo::Advertising::InterstitialConfig> interstitialConfig_;
    Inject::LazyInject<LevelFader> levelFader_;

    bool isCollected_ = false;
    bool isWatchingAd_ = false;
    bool isRewardedVideoWatched_ = false;
    bool closed_ = false;
};

}  // namespace Game::Proto::Shared
