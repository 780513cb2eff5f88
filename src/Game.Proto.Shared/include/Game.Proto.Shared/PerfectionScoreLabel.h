#pragma once

#include <Serialization/JsonEnum.h>

#include <array>
#include <cstdint>

namespace Game::Proto::Shared {

// The verdict on a jump, from the quality of the tap.
enum class PerfectionScoreLabel : std::int32_t { NoLabel = 0, Nice = 1, Perfect = 2 };

constexpr auto JsonEnumNames(PerfectionScoreLabel) {
    using Name = Serialization::EnumName<PerfectionScoreLabel>;
    return std::array{Name{PerfectionScoreLabel::NoLabel, "NoLabel"}, Name{PerfectionScoreLabel::Nice, "Nice"},
                      Name{PerfectionScoreLabel::Perfect, "Perfect"}};
}

}  // namespace Game::Proto::Shared
