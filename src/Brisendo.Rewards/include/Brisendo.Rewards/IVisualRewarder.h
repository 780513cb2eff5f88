#pragma once

#include <Brisendo.Rewards/Reward.h>
#include <Brisendo.Rewards/RewardOptions.h>
#include <Brisendo.Rewards/RewardVisualOptions.h>
#include <Engine/Math.h>

#include <functional>
#include <memory>
#include <vector>

namespace Brisendo::Rewards {

// The screen-space view that animates rewards for the rewarder. The view of the loaded scene binds
// itself under this interface when it starts; the rewarder looks it up when it needs it.
class IVisualRewarder {
public:
    using Completed = std::function<void(std::shared_ptr<RewardOptions>)>;

    virtual ~IVisualRewarder() = default;

    // Flies items from the options' Particles position to a goal and calls onCompleted with the
    // options when the reward should be credited (at once when no goal accepts it). A goal keeps
    // only the completion of the latest flight towards it, so onCompleted may be handed the options
    // of another flight to the same goal, and the same options may be reported more than once: the
    // caller credits the options it is handed, once each.
    virtual void GiveRewardWithParticles(std::shared_ptr<RewardOptions> options, Completed onCompleted) = 0;
    // A pop-up listing the rewards at a screen position.
    virtual void ShowRewardsPopup(Engine::Vector3 position, float scale,
                                  const std::vector<std::shared_ptr<Reward>>& rewards) = 0;
    // A particle burst for the reward at a world position.
    virtual void ShowParticlesExplosion(std::shared_ptr<Reward> reward, Engine::Vector3 position) = 0;
    virtual RewardVisualOptions PrepareVisualOptionsFor(const Reward& reward) = 0;
};

}  // namespace Brisendo::Rewards
