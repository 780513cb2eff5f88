#pragma once

#include <Serialization/JsonEnum.h>

#include <array>
#include <cstdint>

namespace Game::Proto::Shared {

// The four upgradable stats; the numbers index level arrays and price tables.
enum class PlayerUpgrade : std::int32_t { Jump = 0, Speed = 1, Helmet = 2, Multiplier = 3 };

constexpr auto JsonEnumNames(PlayerUpgrade) {
    using Name = Serialization::EnumName<PlayerUpgrade>;
    return std::array{Name{PlayerUpgrade::Jump, "Jump"}, Name{PlayerUpgrade::Speed, "Speed"}, Name{PlayerUpgrade::Helmet, "Helmet"},
                      Name{PlayerUpgrade::Multiplier, "Multiplier"}};
}

}  // namespace Game::Proto::Shared
