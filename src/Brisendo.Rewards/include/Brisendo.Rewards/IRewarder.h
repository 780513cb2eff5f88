#pragma once

#include <Brisendo.Rewards/Reward.h>
#include <Brisendo.Rewards/RewardOptions.h>

#include <memory>
#include <string>
#include <vector>

namespace Brisendo::Rewards {

// The one way rewards reach the player.
class IRewarder {
public:
    virtual ~IRewarder() = default;

    // With fresh options (from the pointer's position).
    virtual void GiveReward(std::shared_ptr<Reward> reward) = 0;
    virtual void GiveReward(std::shared_ptr<RewardOptions> options) = 0;
    // Each with fresh options, in order.
    virtual void GiveRewards(const std::vector<std::shared_ptr<Reward>>& rewards) = 0;
    // In list order: each reward is injected and given at once, or when its flying animation ends
    // when its Particles position is activated; then one pop-up for all options with an activated
    // PopUp. Without a visual rewarder every reward is given at once and no pop-up is shown. A
    // reward that fails changes nothing; its error stops the rest of the list.
    virtual void GiveRewards(const std::vector<std::shared_ptr<RewardOptions>>& options) = 0;
    // A new pending-reward id (a GUID in its 36-character text form); asks for a save.
    virtual std::string SaveDelayReward(const Reward& reward) = 0;
    // Asks for a save; pending rewards are not kept, so there is never one to remove (false).
    virtual bool RemoveDelayReward(const std::string& id) = 0;
};

}  // namespace Brisendo::Rewards
