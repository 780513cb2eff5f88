#pragma once

namespace Engine {
class Scene;
}

namespace Content {

// Template paths of the reward animations.
inline constexpr const char* kFlyingRewardItemTemplate = "Rewards/FlyingRewardItem";
inline constexpr const char* kRewardBurstTemplate = "Rewards/RewardBurst";
// The coin picture drawn in code.
inline constexpr const char* kRewardCoinPicture = "UI/Rewards/Coin";

// The visual rewarder of a gameplay scene on a screen canvas of its own, above the windows, with
// the templates it makes its items and bursts from (registered with the runtime's resources on the
// first call).
void AddVisualRewarder(Engine::Scene& scene);

}  // namespace Content
