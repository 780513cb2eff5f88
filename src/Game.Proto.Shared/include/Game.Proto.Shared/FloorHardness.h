#pragma once

#include <Serialization/JsonMembers.h>

#include <cstdint>
#include <tuple>

namespace Game::Proto::Shared {

// The hardness of one floor level, overriding the default.
struct FloorHardness {
    std::int32_t level = 0;
    float hardness = 0.f;

    static constexpr auto JsonMembers() {
        return std::tuple{Serialization::Member("level", &FloorHardness::level), Serialization::Member("hardness", &FloorHardness::hardness)};
    }
};

}  // namespace Game::Proto::Shared
