/*
 * Carries upgrade levels, best floor and run count between PlayerStats and its saved JSON record.
 */
#pragma once

#include <Brisendo.Saves/ISaveComponent.h>
#include <Serialization/JsonMembers.h>

#include <cstdint>
#include <tuple>
#include <vector>

namespace Game::Proto::Shared {

// The saved form of the player's stats.
struct PlayerStatsData final : Brisendo::Saves::ISaveComponent {
    // Empty by default, unlike the four zeros PlayerStats starts with, so check the size before
    // indexing.
    std::vector<std::int32_t> ParamsLevels;  // by PlayerUpgrade number
    std::int32_t BestFloor = 0;
    std::int32_t AttemptsCount = 0;

    // Keys are string literals, so renaming a field keeps its saved name.
    static constexpr auto JsonMembers() {
        return std::tuple{Serialization::Member("ParamsLevels", &PlayerStatsData::ParamsLevels),
                          Serialization::Member("BestFloor", &PlayerStatsData::BestFloor),
                          Serialization::Member("AttemptsCount", &PlayerStatsData::AttemptsCount)};
    }
};

}  // namespace Game::Proto::Shared
