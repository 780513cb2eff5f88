#pragma once

#include <Game.Proto.Shared/PlayerUpgrade.h>

#include <Brisendo.Currencies/Amount.h>

namespace Game::Proto::Shared {

// Prices of upgrade levels. `tier` is always the level being bought: the current level plus one.
class IUpgradesCostProvider {
public:
    virtual ~IUpgradesCostProvider() = default;

    // The curve of `upgrade`; a value that names none of the four upgrades costs 0.
    virtual Brisendo::Currencies::Amount GetUpgradePrice(PlayerUpgrade upgrade, int tier) const = 0;
    virtual Brisendo::Currencies::Amount GetProtectionUpgradePrice(int tier) const = 0;
    virtual Brisendo::Currencies::Amount GetJumpUpgradePrice(int tier) const = 0;
    virtual Brisendo::Currencies::Amount GetSpeedUpgradePrice(int tier) const = 0;
    virtual Brisendo::Currencies::Amount GetPriceMultiplierUpgradePrice(int tier) const = 0;
};

}  // namespace Game::Proto::Shared
