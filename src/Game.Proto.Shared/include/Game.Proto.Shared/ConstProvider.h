#pragma once

#include <Game.Proto.Shared/IConstProvider.h>
#include <Game.Proto.Shared/ProtoConfig.h>

#include <Inject/Injectable.h>

#include <memory>

namespace Game::Proto::Shared {

// The constants straight from the gameplay configuration. Nothing is cached: every read goes to the
// configuration object, so values the configuration module applies later are seen at once.
class ConstProvider final : public IConstProvider, public Inject::IInjectable {
public:
    ConstProvider() = default;
    explicit ConstProvider(std::shared_ptr<const ProtoConfig> config);

    // Injected: ProtoConfig.
    void InjectFrom(Inject::InjectionBinder& binder) override;

    float DefaultMaxHp() const override { return Constants().DefaultMaxHp; }
    float SpeedCoef() const override { return Constants().SpeedCoef; }
    float JumpCoef() const override { return Constants().JumpCoef; }
    float DefaultHelmetHp() const override { return Constants().DefaultHelmetHp; }
    float HelmetCoef() const override { return Constants().HelmetCoef; }
    float DefaultMaxJumpHeight() const override { return Constants().DefaultMaxJumpHeight; }
    float MaxSpeed() const override { return Constants().MaxSpeed; }
    float SpeedHpCoef() const override { return Constants().SpeedHpCoef; }
    float DefaultAcceleration() const override { return Constants().DefaultAcceleration; }
    float DecelerationTime() const override { return Constants().DecelerationTime; }
    float BoosterMaxReplenishTime() const override { return Constants().BoosterMaxReplenishTime; }
    float BoosterMaxUseTime() const override { return Constants().BoosterMaxUseTime; }
    float BoosterDelayBeforeReplenish() const override { return Constants().BoosterDelayBeforeReplenish; }
    float MultiplierIncreasePerLevel() const override { return Constants().MultiplierIncreasePerLevel; }

private:
    // Throws std::logic_error when used before a configuration was given.
    const ConstantsConfig& Constants() const;

    std::shared_ptr<const ProtoConfig> config_;
};

}  // namespace Game::Proto::Shared
