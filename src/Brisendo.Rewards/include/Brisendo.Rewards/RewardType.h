/*
 * The kinds of reward, by which a SimpleRewardGoal chooses what it accepts.
 */
#pragma once

#include <cstdint>

namespace Brisendo::Rewards {

enum class RewardType : std::int32_t { Currency = 0, Star = 1, Bonus = 2 };

}  // namespace Brisendo::Rewards
