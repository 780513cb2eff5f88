#pragma once

#include <Game.Proto.Shared/IConstProvider.h>

namespace Game::Proto::Shared {

// The factor applied to a run's earnings at `multiplierLevel` of the Multiplier upgrade, in 32-bit
// floats: 1 + MultiplierIncreasePerLevel x level.
inline float EarningsMultiplier(const IConstProvider& constants, int multiplierLevel) {
    return 1.f + constants.MultiplierIncreasePerLevel() * static_cast<float>(multiplierLevel);
}

}  // namespace Game::Proto::Shared
