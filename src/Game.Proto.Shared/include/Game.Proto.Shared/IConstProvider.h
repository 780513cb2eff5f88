#pragma once

namespace Game::Proto::Shared {

// Read-only access to the tunable balance constants. Values may change while the game runs (remote
// configuration applied after start), so callers read them when they need them instead of keeping
// copies.
class IConstProvider {
public:
    virtual ~IConstProvider() = default;

    virtual float DefaultMaxHp() const = 0;
    virtual float SpeedCoef() const = 0;
    virtual float JumpCoef() const = 0;
    virtual float DefaultHelmetHp() const = 0;
    virtual float HelmetCoef() const = 0;
    virtual float DefaultMaxJumpHeight() const = 0;
    virtual float MaxSpeed() const = 0;
    virtual float SpeedHpCoef() const = 0;
    virtual float DefaultAcceleration() const = 0;
    virtual float DecelerationTime() const = 0;
    virtual float BoosterMaxReplenishTime() const = 0;
    virtual float BoosterMaxUseTime() const = 0;
    virtual float BoosterDelayBeforeReplenish() const = 0;
    virtual float MultiplierIncreasePerLevel() const = 0;
};

}  // namespace Game::Proto::Shared
