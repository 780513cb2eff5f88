#pragma once

#include <Brisendo.Rewards/OptionalPosition.h>
#include <Brisendo.Rewards/Reward.h>

#include <memory>
#include <string>

namespace Brisendo::Rewards {

// How one reward is presented. A fresh object starts where the pointer is now: the items fly from
// its screen position, a burst would appear where it points in the world, and so would a pop-up.
class RewardOptions {
public:
    RewardOptions();
    explicit RewardOptions(std::shared_ptr<Rewards::Reward> reward);

    std::shared_ptr<Rewards::Reward> Reward;
    // Where the flying items start; not activated: no animation, the reward is given at once.
    OptionalPosition Particles;
    // Where a burst effect would appear.
    OptionalPosition Explosion;
    // Where a pop-up would appear; not activated: none.
    OptionalPosition PopUp;
    float PopUpScale = 1.f;
    // The pending-reward id while the animation runs; empty otherwise.
    std::string DelayId;
};

}  // namespace Brisendo::Rewards
