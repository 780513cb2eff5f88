#pragma once

#include <Brisendo.Rewards/IVisualRewarder.h>
#include <Brisendo.Rewards/OptionsItem.h>
#include <Brisendo.Rewards/RewardGoal.h>
#include <Engine/Math.h>
#include <Engine/Object.h>
#include <Inject/InjectableView.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Brisendo::Rewards {

// The screen-space view that plays reward animations for the rewarder. When it starts it binds
// itself in the injection context under its own type and under IVisualRewarder (where the rewarder
// looks it up); each binding goes with the view, unless a newer view has taken it by then.
//
// A reward flies to the first visible goal that accepts it, or, when that one is switched off or
// there is none, to the first hidden goal that accepts it; its items start from the options'
// Particles position (a screen point) and the reward is credited when the first item lands. With
// no goal, or no item to fly, the reward is credited at once. The goals are those of the loaded
// scenes, looked up again as each animation starts, so a goal that appears later (a window's coin
// counter) is found too. The view should cover the screen: its rectangle is where screen points are
// mapped to.
class VisualRewarder : public Inject::InjectableView<VisualRewarder>, public IVisualRewarder {
public:
    // More items than this add nothing to see and would cost a frame; the count is capped.
    static constexpr std::int32_t kMaxFlyingItems = 50;

    ~VisualRewarder() override;

    // Scene-set.
    std::vector<RewardOptionsItem> rewards;
    std::vector<CurrencyOptionsItem> currencies;
    // Template paths: an object with a FlyingRewardItem, and one with a ParticleSystem (and its
    // renderer).
    std::string flyingItemPrefab;
    std::string explosionPrefab;

    // The goals found, hidden ones apart, in the order found.
    std::vector<Engine::Ref<RewardGoal>> goals;
    std::vector<Engine::Ref<RewardGoal>> hiddenGoals;

    void Start() override;

    // Fails (std::invalid_argument) without options or reward, for a start point that is not
    // finite, and (std::runtime_error) when the item template is missing or has no
    // FlyingRewardItem; nothing is left flying then, and onCompleted has not been called.
    void GiveRewardWithParticles(std::shared_ptr<RewardOptions> options, Completed onCompleted) override;
    // This game shows no reward pop-up.
    void ShowRewardsPopup(Engine::Vector3 position, float scale,
                          const std::vector<std::shared_ptr<Reward>>& rewards) override;
    // The burst template at a world position, its emission rate taken from its own rate curve at
    // the reward's normalised amount and its material from the reward's tuning. A missing template
    // is an std::runtime_error.
    void ShowParticlesExplosion(std::shared_ptr<Reward> reward, Engine::Vector3 position) override;
    RewardVisualOptions PrepareVisualOptionsFor(const Reward& reward) override;

    // A screen point (pixels, origin bottom left) in this view's own coordinates, relative to its
    // centre.
    Engine::Vector2 CanvasPoint(Engine::Vector3 screenPoint) const;

private:
    void CollectGoals();
    RewardGoal* FindGoal(const Reward& reward) const;

    std::weak_ptr<Inject::InjectionBinder* const> interfaceBoundIn_;
};

}  // namespace Brisendo::Rewards
