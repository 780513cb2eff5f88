#pragma once

#include <Brisendo.Core/ModuleInstaller.h>

#include <string>

namespace Brisendo::Rewards {

// The rewards module: the rewarder, the reward data factory and the rewarder's save record.
class RewardsInstaller : public Core::ModuleInstaller {
public:
    std::string Name() const override { return "Brisendo.Rewards"; }

protected:
    void ExecuteAfterBind() override;
};

}  // namespace Brisendo::Rewards
