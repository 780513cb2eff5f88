#pragma once

#include <Serialization/JsonMembers.h>

#include <cstdint>
#include <tuple>

namespace Game::Proto::Shared {

// The price curve of one upgrade.
struct UpgradePriceConfig {
    float BasePrice = 0.f;
    float PricePerLevel = 0.f;
    // Factor applied to the whole price.
    float Multiplier = 0.f;
    // Best floor from which PriceRise is added per level.
    std::int32_t LevelToRisePrice = 0;
    float PriceRise = 0.f;

    // The price of `level` (the level being bought) for a player whose best floor is `maxFloor`, in
    // 32-bit floats. Once the best floor has reached LevelToRisePrice the rise applies to every level,
    // not only to those bought afterwards.
    float GetPrice(int level, int maxFloor) const;

    static constexpr auto JsonMembers() {
        using Serialization::Member;
        return std::tuple{Member("BasePrice", &UpgradePriceConfig::BasePrice), Member("PricePerLevel", &UpgradePriceConfig::PricePerLevel),
                          Member("Multiplier", &UpgradePriceConfig::Multiplier),
                          Member("LevelToRisePrice", &UpgradePriceConfig::LevelToRisePrice),
                          Member("PriceRise", &UpgradePriceConfig::PriceRise)};
    }
};

}  // namespace Game::Proto::Shared
