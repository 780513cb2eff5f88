/*
 * Decides which rewards a goal accepts: one kind matches the reward's type, the other the
 * currency's name.
 */
#include <Brisendo.Rewards/CurrencyReward.h>
#include <Brisendo.Rewards/RewardGoals.h>

namespace Brisendo::Rewards {

bool SimpleRewardGoal::CanAccept(const Reward& reward) const { return reward.Type() == type; }

bool CurrencyRewardGoal::CanAccept(const Reward& reward) const {
    // The pointer cast yields null for other rewards, which are then refused.
    const auto* currency = dynamic_cast<const CurrencyReward*>(&reward);
    return currency != nullptr && currency->CurrencyType() != nullptr &&
           currency->CurrencyType()->Name() == currencyName;
}

}  // namespace Brisendo::Rewards
