#include <Game.Proto.Shared/BalanceMath.h>

#include <Inject/InjectionBinder.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <stdexcept>

namespace Game::Proto::Shared {
namespace {

// Early taps are forgiven more than late ones: the same score needs 7 units before the mark but only
// 2 after it.
constexpr float EarlyTapDivisor = 7.f;
constexpr float LateTapScale = 0.5f;
constexpr float TwoOverPi = 2.f / std::numbers::pi_v<float>;

constexpr float TripleJumpPerfectThreshold = 0.1f;
constexpr float PerfectThreshold = 0.2f;
constexpr float NiceThreshold = 0.4f;

// Vertical speed per breaking tier.
constexpr float SpeedPerTier = 30.f;

float Level(int level) { return static_cast<float>(level); }

// Rounds down to an int without the undefined behaviour of converting an out-of-range float: beyond
// the int range the result saturates, and a speed that is not a number is tier 0.
int FloorToInt(float value) {
    const float floored = std::floor(value);
    if (std::isnan(floored)) return 0;
    if (floored >= static_cast<float>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (floored <= static_cast<float>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(floored);
}

}  // namespace

BalanceMath::BalanceMath(std::shared_ptr<const IFloorHardnessProvider> floorHardnessProvider, std::shared_ptr<const IConstProvider> constants,
                         std::shared_ptr<Shared::PlayerStats> playerStats, std::shared_ptr<const Flow::GameSceneConfig> gameSceneConfig,
                         std::shared_ptr<const ProtoConfig> protoConfig)
    : floorHardnessProvider_(std::move(floorHardnessProvider)),
      constants_(std::move(constants)),
      playerStats_(std::move(playerStats)),
      gameSceneConfig_(std::move(gameSceneConfig)),
      protoConfig_(std::move(protoConfig)) {}

void BalanceMath::InjectFrom(Inject::InjectionBinder& binder) {
    floorHardnessProvider_ = binder.GetInstance<IFloorHardnessProvider>();
    constants_ = binder.GetInstance<IConstProvider>();
    playerStats_ = binder.GetInstance<Shared::PlayerStats>();
    gameSceneConfig_ = binder.GetInstance<Flow::GameSceneConfig>();
    protoConfig_ = binder.GetInstance<ProtoConfig>();
}

float BalanceMath::JumpPerfectionFromDistance(float distance) const {
    if (distance < 0.f) return TwoOverPi * std::atan(distance / EarlyTapDivisor);
    return TwoOverPi * std::atan(distance * LateTapScale);
}

float BalanceMath::AbsPerfectionScore() const {
    if (AlwaysPerfect()) return 1.f;
    const float a = std::fabs(perfectionScore_);
    // The triple-jump variant rounds a nearly perfect jump up to a perfect one.
    if (UseTripleJump() && a < TripleJumpPerfectThreshold) return 1.f;
    return 1.f - a;
}

PerfectionScoreLabel BalanceMath::GetPerfectionScoreLabel() const {
    const float threshold = AlwaysPerfect() ? 1.f : UseTripleJump() ? TripleJumpPerfectThreshold : PerfectThreshold;
    const float a = std::fabs(perfectionScore_);
    if (a < threshold) return PerfectionScoreLabel::Perfect;
    if (a < NiceThreshold) return PerfectionScoreLabel::Nice;
    return PerfectionScoreLabel::NoLabel;
}

bool BalanceMath::CanBreakFloor(int level, float totalHp) const {
    if (!floorHardnessProvider_) throw std::logic_error("BalanceMath has no IFloorHardnessProvider: it was neither injected nor given one");
    return floorHardnessProvider_->GetFloorHardness(level) < totalHp;
}

int BalanceMath::GetFloorBreakingTier(int, float speed, float) const {
    // Rounded down, not towards zero: an upward speed gives a negative tier.
    return FloorToInt(speed / SpeedPerTier);
}

float BalanceMath::GetCharacterAcceleration(float speed, bool isUsingBooster) const {
    const IConstProvider& c = Constants();
    if (speed >= c.MaxSpeed() && !isUsingBooster) return 0.f;
    const float speedLevel = Level(Stats().SpeedLevel());
    const float booster = isUsingBooster ? 1.f : 0.f;
    // The speed level speeds the fall by itself, booster or not; the booster adds its share on top,
    // scaled by the quality of the jump.
    return c.DefaultAcceleration() + speedLevel + booster * (c.SpeedCoef() * speedLevel) * AbsPerfectionScore();
}

float BalanceMath::GetJumpHeight() const {
    const IConstProvider& c = Constants();
    return c.DefaultMaxJumpHeight() + c.JumpCoef() * Level(Stats().JumpLevel());
}

HpAtImpact BalanceMath::GetHpAtImpact(float speed) const {
    const IConstProvider& c = Constants();
    const Shared::PlayerStats& stats = Stats();
    const float jumpLevel = Level(stats.JumpLevel());
    const float speedLevel = Level(stats.SpeedLevel());
    const float helmetLevel = Level(stats.ProtectionLevel());

    HpAtImpact hp;
    hp.Character = AbsPerfectionScore() * (c.DefaultMaxHp() + c.SpeedCoef() * speedLevel + c.JumpCoef() * jumpLevel);
    hp.Helmet = failedJump_ ? 0.f : c.DefaultHelmetHp() + c.HelmetCoef() * helmetLevel + c.SpeedCoef() * speedLevel + c.JumpCoef() * jumpLevel;
    hp.Speed = c.SpeedHpCoef() * speed;
    hp.Total = failedJump_ ? 0.f : (hp.Character + hp.Speed) + hp.Helmet;
    return hp;
}

float BalanceMath::GetDeceleration(float time, float boosterTurnOffTime, float speedOnTurnOff) const {
    const IConstProvider& c = Constants();
    const float decelerationTime = c.DecelerationTime();
    if (decelerationTime + boosterTurnOffTime < time) return 0.f;
    // A window of no length has nothing to spread the slowing over; dividing by it would hand the
    // character an infinite (or undefined) acceleration that wrecks its speed and position for good.
    if (decelerationTime == 0.f) return 0.f;
    return (speedOnTurnOff - c.MaxSpeed()) / decelerationTime;
}

bool BalanceMath::UseTripleJump() const {
    return gameSceneConfig_ && gameSceneConfig_->JumpConfig && gameSceneConfig_->JumpConfig->UseTripleJump;
}

bool BalanceMath::AlwaysPerfect() const { return protoConfig_ && protoConfig_->Debug.AlwaysPerfect; }

const IConstProvider& BalanceMath::Constants() const {
    if (!constants_) throw std::logic_error("BalanceMath has no IConstProvider: it was neither injected nor given one");
    return *constants_;
}

const Shared::PlayerStats& BalanceMath::Stats() const {
    if (!playerStats_) throw std::logic_error("BalanceMath has no PlayerStats: it was neither injected nor given one");
    return *playerStats_;
}

}  // namespace Game::Proto::Shared
