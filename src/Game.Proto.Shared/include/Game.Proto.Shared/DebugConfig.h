#pragma once

#include <Serialization/JsonMembers.h>

#include <tuple>

namespace Game::Proto::Shared {

// Debug switches of the gameplay, under the configuration key "debug".
struct DebugConfig {
    // Every jump counts as perfect. Always off once configuration has been applied; only a debug
    // toggle turns it on at run time.
    bool AlwaysPerfect = false;

    static constexpr auto JsonMembers() { return std::tuple{Serialization::Member("AlwaysPerfect", &DebugConfig::AlwaysPerfect)}; }
};

}  // namespace Game::Proto::Shared
