#pragma once

#include <Brisendo.Core/ModuleInstaller.h>
#include <Brisendo.Core/Registry.h>
#include <Brisendo.Rewards/RegisterRewardDataConverter.h>

#include <string>

namespace Brisendo::Rewards {

// The rewards module: the rewarder and the reward data factory, with one converter of every
// converter class of the program's libraries.
class RewardsInstaller : public Core::ModuleInstaller {
public:
    explicit RewardsInstaller(const Core::Registry& registry)
        : converters_(registry.PartsOrEmpty<RewardDataConverterClasses>()) {}

    std::string Name() const override { return "Brisendo.Rewards"; }

protected:
    void ExecuteAfterBind() override;

private:
    RewardDataConverterClasses converters_;
};

}  // namespace Brisendo::Rewards
