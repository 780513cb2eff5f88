#pragma once

#include <Brisendo.Rewards/RewardGoal.h>
#include <Brisendo.Rewards/RewardType.h>

#include <string>

namespace Brisendo::Rewards {

// Takes the rewards of one reward type.
class SimpleRewardGoal : public RewardGoal {
public:
    RewardType type = RewardType::Currency;

    bool CanAccept(const Reward& reward) const override;
};

// Takes the currency rewards of one currency, by its name ("Coins").
class CurrencyRewardGoal : public RewardGoal {
public:
    std::string currencyName;

    bool CanAccept(const Reward& reward) const override;
};

}  // namespace Brisendo::Rewards
