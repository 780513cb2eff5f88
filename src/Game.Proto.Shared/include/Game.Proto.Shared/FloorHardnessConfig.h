#pragma once

#include <Game.Proto.Shared/FloorHardness.h>

#include <Serialization/JsonMembers.h>

#include <tuple>
#include <vector>

namespace Game::Proto::Shared {

// Floor hardness by level, under the configuration key "floor_hardness": `Default` for every level
// without an entry of its own in `FloorHardness`.
struct FloorHardnessConfig {
    float Default = 0.f;
    std::vector<Shared::FloorHardness> FloorHardness;

    static constexpr auto JsonMembers() {
        return std::tuple{Serialization::Member("Default", &FloorHardnessConfig::Default),
                          Serialization::Member("FloorHardness", &FloorHardnessConfig::FloorHardness)};
    }
};

}  // namespace Game::Proto::Shared
