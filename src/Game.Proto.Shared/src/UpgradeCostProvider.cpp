#include <Game.Proto.Shared/UpgradeCostProvider.h>

#include <Inject/InjectionBinder.h>

#include <stdexcept>

namespace Game::Proto::Shared {

using Brisendo::Currencies::Amount;

UpgradeCostProvider::UpgradeCostProvider(std::shared_ptr<const ProtoConfig> config, std::shared_ptr<const PlayerStats> playerStats)
    : config_(std::move(config)), playerStats_(std::move(playerStats)) {}

void UpgradeCostProvider::InjectFrom(Inject::InjectionBinder& binder) {
    config_ = binder.GetInstance<ProtoConfig>();
    playerStats_ = binder.GetInstance<PlayerStats>();
}

Amount UpgradeCostProvider::GetUpgradePrice(PlayerUpgrade upgrade, int tier) const {
    switch (upgrade) {
        case PlayerUpgrade::Jump: return GetJumpUpgradePrice(tier);
        case PlayerUpgrade::Speed: return GetSpeedUpgradePrice(tier);
        case PlayerUpgrade::Helmet: return GetProtectionUpgradePrice(tier);
        case PlayerUpgrade::Multiplier: return GetPriceMultiplierUpgradePrice(tier);
    }
    return Amount(0);
}

Amount UpgradeCostProvider::GetProtectionUpgradePrice(int tier) const { return PriceOn(Config().UpgradesPrice.Protection, tier); }
Amount UpgradeCostProvider::GetJumpUpgradePrice(int tier) const { return PriceOn(Config().UpgradesPrice.Jump, tier); }
Amount UpgradeCostProvider::GetSpeedUpgradePrice(int tier) const { return PriceOn(Config().UpgradesPrice.Speed, tier); }
Amount UpgradeCostProvider::GetPriceMultiplierUpgradePrice(int tier) const { return PriceOn(Config().UpgradesPrice.Multiplier, tier); }

Amount UpgradeCostProvider::PriceOn(const UpgradePriceConfig& curve, int tier) const {
    if (!playerStats_) throw std::logic_error("UpgradeCostProvider has no PlayerStats: it was neither injected nor given one");
    return Amount(curve.GetPrice(tier, playerStats_->BestFloor));
}

const ProtoConfig& UpgradeCostProvider::Config() const {
    if (!config_) throw std::logic_error("UpgradeCostProvider has no ProtoConfig: it was neither injected nor given one");
    return *config_;
}

}  // namespace Game::Proto::Shared
