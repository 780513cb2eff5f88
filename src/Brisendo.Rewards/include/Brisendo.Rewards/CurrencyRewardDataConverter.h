#pragma once

#include <Brisendo.Rewards/CurrencyReward.h>
#include <Brisendo.Rewards/CurrencyRewardData.h>
#include <Brisendo.Rewards/RewardDataConverter.h>

namespace Brisendo::Rewards {

// Currency rewards as data: the currency by name, found again in the program's currency registry
// (MoneyExt::Factory). Rewards made from data never force an extra save.
class CurrencyRewardDataConverter final : public RewardDataConverter<CurrencyReward, CurrencyRewardData> {
protected:
    std::shared_ptr<RewardData> CreateData(const CurrencyReward& reward) const override;
    std::shared_ptr<Reward> CreateObject(const CurrencyRewardData& data) const override;
};

}  // namespace Brisendo::Rewards
