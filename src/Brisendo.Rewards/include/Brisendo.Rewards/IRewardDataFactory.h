#pragma once

#include <Brisendo.Rewards/IRewardDataConverter.h>
#include <Brisendo.Rewards/Reward.h>
#include <Brisendo.Rewards/RewardData.h>

#include <memory>

namespace Brisendo::Rewards {

// Rewards to data records and back, through the converters it knows.
class IRewardDataFactory {
public:
    virtual ~IRewardDataFactory() = default;

    // Adds a converter after the ones already known.
    virtual void RegisterConverter(std::shared_ptr<IRewardDataConverter> converter) = 0;
    // Through the first converter that accepts the record; none, or a converter that fails, is
    // logged and raised.
    virtual std::shared_ptr<Reward> CreateReward(const RewardData& data) = 0;
    // Through the first converter that accepts the reward; failures as for CreateReward.
    virtual std::shared_ptr<RewardData> CreateData(const Reward& reward) = 0;
};

}  // namespace Brisendo::Rewards
