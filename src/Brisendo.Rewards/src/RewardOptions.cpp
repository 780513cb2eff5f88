/*
 * Starts every reward's options at the pointer's position when constructed: screen coordinates for
 * particles and pop-up, world coordinates for the explosion.
 */
#include <Brisendo.Rewards/RewardOptions.h>

namespace Brisendo::Rewards {

RewardOptions::RewardOptions()
    : Particles(OptionalPosition::MouseScreenPosition()),
      Explosion(OptionalPosition::MouseWorldPosition()),
      PopUp(OptionalPosition::MouseScreenPosition()) {}

RewardOptions::RewardOptions(std::shared_ptr<Rewards::Reward> reward) : RewardOptions() {
    Reward = std::move(reward);
}

}  // namespace Brisendo::Rewards
