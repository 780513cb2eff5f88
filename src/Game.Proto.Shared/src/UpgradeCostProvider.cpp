/*
 * Prices the next tier of an upgrade from the configured curves and the player's best floor.
 * GetUpgradePrice picks the method for the upgrade, each method hands its own curve to PriceOn,
 * and PriceOn turns the curve's result into an amount the wallet accepts. The config and the stats
 * come from the constructor or from injection, and asking for a price without them throws
 * std::logic_error.
 */
#include <Game.Proto.Shared/UpgradeCostProvider.h>

#include <Inject/InjectionBinder.h>

#include <Engine/Log.h>

#include <charconv>
#include <stdexcept>
#include <string>

namespace Game::Proto::Shared {
namespace {

// The shortest text that reads back as the value ("-4", "nan").
std::string NumberText(float value) {
    char buffer[32];
    // to_chars writes no terminating zero, so the string is built from the range it returns.
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return error == std::errc{} ? std::string(buffer, end) : std::string("?");
}

}  // namespace

using Brisendo::Currencies::Amount;

UpgradeCostProvider::UpgradeCostProvider(std::shared_ptr<const ProtoConfig> config, std::shared_ptr<const PlayerStats> playerStats)
    : config_(std::move(config)), playerStats_(std::move(playerStats)) {}

// Replaces whatever the constructor was given.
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
    // Reached only by a value outside the four named upgrades, which costs nothing.
    return Amount(0);
}

Amount UpgradeCostProvider::GetProtectionUpgradePrice(int tier) const { return PriceOn(Config().UpgradesPrice.Protection, "Protection", tier); }
Amount UpgradeCostProvider::GetJumpUpgradePrice(int tier) const { return PriceOn(Config().UpgradesPrice.Jump, "Jump", tier); }
Amount UpgradeCostProvider::GetSpeedUpgradePrice(int tier) const { return PriceOn(Config().UpgradesPrice.Speed, "Speed", tier); }
Amount UpgradeCostProvider::GetPriceMultiplierUpgradePrice(int tier) const { return PriceOn(Config().UpgradesPrice.Multiplier, "Multiplier", tier); }

// The name serves only the warning. One flag covers all four curves, so after the first bad price
// later ones become 0 silently.
Amount UpgradeCostProvider::PriceOn(const UpgradePriceConfig& curve, const char* name, int tier) const {
    if (!playerStats_) throw std::logic_error("UpgradeCostProvider has no PlayerStats: it was neither injected nor given one");
    const float price = curve.GetPrice(tier, playerStats_->BestFloor);
    // The wallet refuses to spend a negative or NaN amount, which would fail a purchase half-way.
    // An infinite price is kept: it is a price nobody can pay, which the wallet answers as such.
    if (!(price >= 0.f)) {
        if (!warned_) {
            warned_ = true;
            Engine::Log::Warning("The configured price of " + std::string(name) + " level " + std::to_string(tier) + " is " +
                                 NumberText(price) + ": a price below 0 or not a number costs 0 (logged once)");
        }
        return Amount(0);
    }
    return Amount(price);
}

const ProtoConfig& UpgradeCostProvider::Config() const {
    if (!config_) throw std::logic_error("UpgradeCostProvider has no ProtoConfig: it was neither injected nor given one");
    return *config_;
}

}  // namespace Game::Proto::Shared
