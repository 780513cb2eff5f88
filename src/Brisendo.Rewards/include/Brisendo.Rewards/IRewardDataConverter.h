#pragma once

#include <Brisendo.Rewards/Reward.h>
#include <Brisendo.Rewards/RewardData.h>

#include <memory>

namespace Brisendo::Rewards {

// Turns one kind of reward into its data record and back.
class IRewardDataConverter {
public:
    virtual ~IRewardDataConverter() = default;

    virtual bool CanConvertData(const Reward& reward) const = 0;
    virtual std::shared_ptr<RewardData> CreateData(const Reward& reward) const = 0;
    virtual bool CanConvertObject(const RewardData& data) const = 0;
    virtual std::shared_ptr<Reward> CreateObject(const RewardData& data) const = 0;
};

}  // namespace Brisendo::Rewards
