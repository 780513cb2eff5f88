#pragma once

#include <Game.Proto.Shared/UpgradePriceConfig.h>

#include <Serialization/JsonMembers.h>

#include <tuple>

namespace Game::Proto::Shared {

// One price curve per upgrade, under the configuration key "upgrades_price". `Protection` is the
// helmet's.
struct UpgradePricesConfig {
    UpgradePriceConfig Jump;
    UpgradePriceConfig Speed;
    UpgradePriceConfig Protection;
    UpgradePriceConfig Multiplier;

    static constexpr auto JsonMembers() {
        using Serialization::Member;
        return std::tuple{Member("Jump", &UpgradePricesConfig::Jump), Member("Speed", &UpgradePricesConfig::Speed),
                          Member("Protection", &UpgradePricesConfig::Protection), Member("Multiplier", &UpgradePricesConfig::Multiplier)};
    }
};

}  // namespace Game::Proto::Shared
