#pragma once

#include <Serialization/JsonMembers.h>

#include <tuple>

namespace Game::Proto::Shared {

// Coins paid for a broken floor, under the configuration key "rewards": `Base` at level 0, plus
// `PerFloorLevel` per level.
struct RewardsConfig {
    float Base = 0.f;
    float PerFloorLevel = 0.f;

    static constexpr auto JsonMembers() {
        return std::tuple{Serialization::Member("Base", &RewardsConfig::Base), Serialization::Member("PerFloorLevel", &RewardsConfig::PerFloorLevel)};
    }
};

}  // namespace Game::Proto::Shared
