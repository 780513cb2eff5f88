#pragma once

#include <Game.Proto.Shared/IUpgradesCostProvider.h>
#include <Game.Proto.Shared/PlayerStats.h>
#include <Game.Proto.Shared/ProtoConfig.h>

#include <Inject/Injectable.h>

#include <memory>

namespace Game::Proto::Shared {

// Upgrade prices from the configured curves, with the price rise decided by the player's best floor
// at the moment of the call. A configuration that gives a negative price (or not a number) costs 0
// instead (with a warning, once).
class UpgradeCostProvider final : public IUpgradesCostProvider, public Inject::IInjectable {
public:
    UpgradeCostProvider() = default;
    UpgradeCostProvider(std::shared_ptr<const ProtoConfig> config, std::shared_ptr<const PlayerStats> playerStats);

    // Injected: ProtoConfig, PlayerStats.
    void InjectFrom(Inject::InjectionBinder& binder) override;

    Brisendo::Currencies::Amount GetUpgradePrice(PlayerUpgrade upgrade, int tier) const override;
    Brisendo::Currencies::Amount GetProtectionUpgradePrice(int tier) const override;
    Brisendo::Currencies::Amount GetJumpUpgradePrice(int tier) const override;
    Brisendo::Currencies::Amount GetSpeedUpgradePrice(int tier) const override;
    Brisendo::Currencies::Amount GetPriceMultiplierUpgradePrice(int tier) const override;

private:
    Brisendo::Currencies::Amount PriceOn(const UpgradePriceConfig& curve, const char* name, int tier) const;
    const ProtoConfig& Config() const;

    std::shared_ptr<const ProtoConfig> config_;
    std::shared_ptr<const PlayerStats> playerStats_;
    mutable bool warned_ = false;
};

}  // namespace Game::Proto::Shared
