/*
 * Turns gameplay signals into analytics events. InjectFrom fetches the signals and the data
 * sources, Subscribe attaches one handler to each signal and starts the repeating tracker, and
 * each handler reads the player's state at that moment and hands a parameter set to the senders.
 * SendToThree and SendToAppMetrica address their destinations by tag, while the elapsed-time event
 * goes out without one. BoosterAttempt and JumpCount number the events within one attempt, so
 * OnStartGame has to clear them before the first jump or booster use.
 */
#include <Brisendo.Currencies/AmountExt.h>
#include <Game.Analytics/GameAnalyticsEventRouter.h>
#include <Inject/InjectionBinder.h>

#include "EnumNames.h"
#include "RealTimeRepeater.h"

#include <cmath>
#include <limits>

namespace Game::Analytics {

using Brisendo::Currencies::Amount;
using Brisendo::Currencies::AmountExt;

namespace {

// An event given to SendToThree is tracked once for each of these tags, so adding a tag here
// extends all of its events.
constexpr const char* kThreeTags[] = {"firebase", "appsflyer", "facebook"};
constexpr const char* kAppMetricaTag = "appmetrica";

// Nearest whole number, a tie going to the even neighbour (2.5 gives 2, 3.5 gives 4), whatever the
// floating-point rounding mode of the moment.
float RoundHalfToEven(float value) {
    const float lower = std::floor(value);
    const float fraction = value - lower;
    if (fraction < 0.5f) return lower;
    if (fraction > 0.5f) return lower + 1.f;
    // Reached at a fraction of exactly 0.5. Flooring keeps this right below zero too: -2.5 has
    // lower -3, fmod gives -1 rather than 0, and the result is the even -2.
    return std::fmod(lower, 2.f) == 0.f ? lower : lower + 1.f;
}

}  // namespace

// The tracker is only built here and stays idle until Subscribe starts it. Its callback holds a
// raw pointer to this router.
GameAnalyticsEventRouter::GameAnalyticsEventRouter()
    : totalSecondsTracker_(std::make_unique<RealTimeRepeater>("GameAnalyticsEventRouter", "TotalSeconds",
                                                              TotalSecondsPeriod, [this] { OnTotalSeconds(); })) {}

// The tracker goes first: its calls reach into the router.
GameAnalyticsEventRouter::~GameAnalyticsEventRouter() { totalSecondsTracker_.reset(); }

void GameAnalyticsEventRouter::InjectFrom(Inject::InjectionBinder& binder) {
    // The base class takes its own dependencies before the ones used by the handlers below are
    // fetched.
    AnalyticEventsRouter::InjectFrom(binder);
    StartGame = binder.GetInstance<Proto::Shared::StartGame>();
    StatsUpgraded = binder.GetInstance<Proto::Shared::StatsUpgraded>();
    EarningsCollected = binder.GetInstance<Proto::Shared::EarningsCollected>();
    StartingUsingBooster = binder.GetInstance<Proto::Shared::StartingUsingBooster>();
    CharacterJumped = binder.GetInstance<Proto::Shared::CharacterJumped>();
    TutorialStepCompleted = binder.GetInstance<Proto::Shared::TutorialStepCompleted>();
    RewardedAdWatched = binder.GetInstance<Brisendo::Advertising::RewardedAdWatched>();
    PlayerStats = binder.GetInstance<Proto::Shared::PlayerStats>();
    GameStatisticsCollector = binder.GetInstance<Proto::Shared::IGameStatisticsCollector>();
    Booster = binder.GetInstance<Proto::Shared::JetpackBooster>();
    FloorProvider = binder.GetInstance<Proto::Shared::IFloorProvider>();
    GameBalance = binder.GetInstance<Proto::Shared::IGameBalance>();
}

// A signal that is null is skipped and its events are not sent. The handlers use PlayerStats,
// Booster, FloorProvider, GameBalance and GameStatisticsCollector without a check, so InjectFrom
// must have filled them before a signal fires.
void GameAnalyticsEventRouter::Subscribe() {
    if (StartGame) onStartGame_ = StartGame->Subscribe([this] { OnStartGame(); });
    if (StatsUpgraded) {
        onStatsUpgraded_ = StatsUpgraded->Subscribe(
            [this](Proto::Shared::PlayerUpgrade upgrade, std::int32_t level, Amount spent) {
                OnStatsUpgraded(upgrade, level, spent);
            });
    }
    if (EarningsCollected) {
        onEarningsCollected_ = EarningsCollected->Subscribe(
            [this](std::int32_t total, std::int32_t game, bool hasWatchAd) { OnEarningsCollected(total, game, hasWatchAd); });
    }
    if (StartingUsingBooster) {
        onStartingUsingBooster_ = StartingUsingBooster->Subscribe(
            [this](Engine::Vector3 position, float fullness) { OnStartingUsingBooster(position, fullness); });
    }
    if (CharacterJumped) {
        onCharacterJumped_ = CharacterJumped->Subscribe([this](const std::string& result) { OnCharacterJumped(result); });
    }
    if (TutorialStepCompleted) {
        onTutorialStepCompleted_ = TutorialStepCompleted->Subscribe([this] { OnTutorialStepCompleted(); });
    }
    // Starting again has no effect, so a second Subscribe neither doubles the ticks nor moves
    // their schedule.
    totalSecondsTracker_->Start();
}

void GameAnalyticsEventRouter::Unsubscribe() {
    // The loop takes addresses so that Reset acts on the members and not on copies. A subscription
    // added to Subscribe must be added to this list as well. The tracker is not in it: its ticks
    // go on until the router is destroyed.
    for (auto* subscription : {&onStartGame_, &onStatsUpgraded_, &onEarningsCollected_, &onStartingUsingBooster_,
                               &onCharacterJumped_, &onTutorialStepCompleted_}) {
        subscription->Reset();
    }
}

std::int32_t GameAnalyticsEventRouter::PlaceOfUse(float jumpPeek, float firstFloorPosition, float y) {
    // Percentage of the way down from the top of the jump to the first floor. With a top of 50 and
    // a first floor at 10, a y of 40 gives (50 - 40) / (50 - 10) * 100 = 25; the top itself gives
    // 0 and the first floor 100.
    const float place = (jumpPeek - y) / (jumpPeek - firstFloorPosition) * 100.f;
    // A jump arc whose top is at the first floor's height (or heights that are not numbers) has no
    // scale: it reads as the top of the arc.
    if (std::isnan(place)) return 0;
    // Everything clearly below the first floor shares the value 101: in the example above, a y of
    // 0 gives 125 and is reported as 101. This also keeps the conversion at the end within the
    // upper range of the integer.
    if (place > 101.f) return 101;
    const float rounded = RoundHalfToEven(place);
    // No lower bound but the one of the parameter's type.
    constexpr auto lowest = std::numeric_limits<std::int32_t>::min();
    // A position above the top gives a negative place, -25 for a y of 60 in the same example.
    // Converting a float below the integer's range is undefined, so such values stop at the lowest
    // integer, which a float holds exactly.
    if (rounded <= static_cast<float>(lowest)) return lowest;
    return static_cast<std::int32_t>(rounded);
}

// The parameters shared by GameStart, TutorialStepComplete, GameOver and TurboUsed. A new set is
// returned on each call, so a handler can add its own entries without affecting another event.
Parameters GameAnalyticsEventRouter::PlayerParameters() const {
    return Parameters::Value()
        .Add("attempt", PlayerStats->AttemptsCount)
        .Add("jump", PlayerStats->JumpLevel())
        .Add("speed", PlayerStats->SpeedLevel())
        .Add("protection", PlayerStats->ProtectionLevel())
        .Add("multiplier", PlayerStats->MultiplierLevel())
        .Add("bestFloor", PlayerStats->BestFloor);
}

void GameAnalyticsEventRouter::SendToThree(const std::string& eventName, const Parameters& parameters) {
    for (const char* tag : kThreeTags) Analytics->TrackGameEventWithTag(tag, eventName, parameters.Dictionary);
}

// These events have their own names and keys, for example "level_start" with "level" where the
// other three tags get "GameStart" with "attempt", so a change to one set does not carry over to
// the other.
void GameAnalyticsEventRouter::SendToAppMetrica(const std::string& eventName, const Parameters& parameters) {
    Analytics->TrackGameEventWithTag(kAppMetricaTag, eventName, parameters.Dictionary);
}

void GameAnalyticsEventRouter::OnStartGame() {
    SendToThree("GameStart", PlayerParameters());
    // From here the next booster use is number 1 and the next jump is reported as JumpOne.
    BoosterAttempt = 0;
    JumpCount = 0;
    SendToAppMetrica("level_start", Parameters::Value().Add("level", PlayerStats->AttemptsCount));
}

void GameAnalyticsEventRouter::OnTutorialStepCompleted() { SendToThree("TutorialStepComplete", PlayerParameters()); }

void GameAnalyticsEventRouter::OnStatsUpgraded(Proto::Shared::PlayerUpgrade upgrade, std::int32_t level, Amount spent) {
    const std::string name = NameOf(upgrade);
    // Both events report this integer, but the currency below is chosen from the amount itself, so
    // the conversion cannot turn a paid upgrade into an "ads" one.
    const std::int32_t coins = AmountExt::ToInt(spent);
    SendToThree("Upgrade", Parameters::Value()
                               .Add("level", level)
                               .Add("parameter", name)
                               .Add("bestFloor", PlayerStats->BestFloor)
                               .Add("attempt", PlayerStats->AttemptsCount)
                               .Add("coinsSpent", coins));
    // An upgrade paid with an ad costs nothing.
    SendToAppMetrica("upgrade", Parameters::Value()
                                    .Add("name", name)
                                    .Add("level", level)
                                    .Add("currency", spent.Value() == 0.0 ? "ads" : "soft")
                                    .Add("value", coins));
}

void GameAnalyticsEventRouter::OnEarningsCollected(std::int32_t total, std::int32_t game, bool hasWatchAd) {
    // Taken once, so that GameOver and level_finish describe the same run with the same figures.
    const Proto::Shared::GameResults statistics = GameStatisticsCollector->GetGameStatistics();
    const std::int32_t attempt = PlayerStats->AttemptsCount;
    const std::int32_t bestFloor = PlayerStats->BestFloor;
    // The two sums go to different events: "game" is the earnings of GameOver, while "total" is
    // the amount of RewardCollected and the reward of level_finish.
    SendToThree("GameOver", PlayerParameters()
                                .Add("damage", statistics.damageDealt)
                                .Add("floor", statistics.floorsDestroyed)
                                .Add("earnings", game)
                                .Add("turboFullness", Booster->MaxAmountOnThisRound()));
    // The multiplier here is the player's upgrade level, whereas level_finish below sends the
    // multiplier from the run's statistics.
    SendToThree("RewardCollected", Parameters::Value()
                                       .Add("attempt", attempt)
                                       .Add("bestFloor", bestFloor)
                                       .Add("amount", total)
                                       .Add("multiplier", PlayerStats->MultiplierLevel())
                                       .Add("triple", hasWatchAd));
    // The best floor already counts this run: a run that set or equalled the record is the best.
    SendToAppMetrica("level_finish", Parameters::Value()
                                         .Add("level", attempt)
                                         .Add("best_floor", bestFloor)
                                         .Add("is_best", statistics.floorsDestroyed >= bestFloor)
                                         .Add("floor", statistics.floorsDestroyed)
                                         .Add("damage", statistics.damageDealt)
                                         .Add("multiplier", statistics.multiplier)
                                         .Add("reward", total)
                                         .Add("result", statistics.damageDealt.Value() == 0.0 ? "lose" : "win"));
}

void GameAnalyticsEventRouter::OnStartingUsingBooster(Engine::Vector3 position, float) {
    // Counted before sending, so the first use in an attempt has sequenceNumber 1. The fullness
    // passed by the signal is ignored; the booster's maximum for the round is sent instead.
    ++BoosterAttempt;
    SendToThree("TurboUsed",
                PlayerParameters()
                    .Add("sequenceNumber", BoosterAttempt)
                    .Add("turboFullness", Booster->MaxAmountOnThisRound())
                    .Add("placeOfUse", PlaceOfUse(GameBalance->JumpPeek(), FloorProvider->FirstFloorPosition(), position.y)));
}

void GameAnalyticsEventRouter::OnCharacterJumped(const std::string& result) {
    ++JumpCount;
    // The third jump and all later ones share the name JumpThree until OnStartGame clears the
    // count.
    const char* eventName = JumpCount == 1 ? "JumpOne" : JumpCount == 2 ? "JumpTwo" : "JumpThree";
    SendToThree(eventName, Parameters::Value()
                               .Add("attempt", PlayerStats->AttemptsCount)
                               .Add("bestFloor", PlayerStats->BestFloor)
                               .Add("result", result));
}

void GameAnalyticsEventRouter::OnTotalSeconds() {
    // Added before sending, so totalNow includes the period that has just ended. The sum grows by
    // the nominal period, without its fraction, and not by measured time; OnStartGame leaves it
    // alone, so it runs across attempts.
    TotalSeconds += static_cast<std::int32_t>(TotalSecondsPeriod);
    Analytics->TrackGameEvent("TotalSeconds", Parameters::Value()
                                                  .Add("attempt", PlayerStats->AttemptsCount)
                                                  .Add("bestFloor", PlayerStats->BestFloor)
                                                  .Add("totalNow", TotalSeconds)
                                                  .Dictionary);
}

}  // namespace Game::Analytics
