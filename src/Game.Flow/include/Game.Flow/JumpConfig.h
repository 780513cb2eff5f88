#pragma once

#include <Serialization/JsonMembers.h>

#include <tuple>

namespace Game::Flow {

// Which gameplay variant is played, under the configuration key "jump": "Game" (triple jump) when
// UseTripleJump is set, "Game_One" otherwise.
struct JumpConfig {
    bool UseTripleJump = false;

    static constexpr auto JsonMembers() { return std::tuple{Serialization::Member("UseTripleJump", &JumpConfig::UseTripleJump)}; }
};

}  // namespace Game::Flow
