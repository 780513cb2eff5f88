#pragma once

#include <Brisendo.Currencies/Amount.h>

namespace Game::Proto::Shared {

// Coins paid for breaking the floor of a level.
class IRewardProvider {
public:
    virtual ~IRewardProvider() = default;
    virtual Brisendo::Currencies::Amount RewardForFloorLevel(int level) const = 0;
};

}  // namespace Game::Proto::Shared
