/*
 * Keeps a list of converters through which rewards become plain records and records become
 * rewards; the list starts empty or filled from the registered classes, and more converters can be
 * added later.
 */
#pragma once

#include <Brisendo.Rewards/IRewardDataFactory.h>
#include <Brisendo.Rewards/RegisterRewardDataConverter.h>

#include <memory>
#include <vector>

namespace Brisendo::Rewards {

class RewardDataFactory final : public IRewardDataFactory {
public:
    // Without converters until some are registered.
    RewardDataFactory() = default;
    // With one converter of every registered converter class.
    explicit RewardDataFactory(const RewardDataConverterClasses& registered);

    void RegisterConverter(std::shared_ptr<IRewardDataConverter> converter) override;
    std::shared_ptr<Reward> CreateReward(const RewardData& data) override;
    std::shared_ptr<RewardData> CreateData(const Reward& reward) override;

    // Refers to the live list, so it must not outlive the factory.
    const std::vector<std::shared_ptr<IRewardDataConverter>>& Converters() const { return converters; }

private:
    std::vector<std::shared_ptr<IRewardDataConverter>> converters;
};

}  // namespace Brisendo::Rewards
