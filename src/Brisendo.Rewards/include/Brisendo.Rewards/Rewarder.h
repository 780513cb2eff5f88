#pragma once

#include <Brisendo.Rewards/IRewardDataFactory.h>
#include <Brisendo.Rewards/IRewarder.h>
#include <Brisendo.Rewards/IVisualRewarder.h>
#include <Brisendo.Rewards/RewarderSaveData.h>
#include <Brisendo.Saves/SaveableComponent.h>
#include <Game.Flow/GameStartedAwaiter.h>
#include <Inject/InjectionBinder.h>

#include <memory>
#include <string>
#include <vector>

namespace Brisendo::Rewards {

// The rewarder, saved under "Rewarder". Animated rewards go through the visual rewarder bound in the
// context (IVisualRewarder) and are credited when it reports the end of their animation; while no
// visual rewarder is bound, every reward is given at once and no pop-up is shown. A reward is
// either given or, when giving fails, changes nothing. Made by the injection context (it keeps
// callbacks that must not outlive it). Main thread only.
class Rewarder : public IRewarder,
                 public Saves::SaveableComponent<RewarderSaveData>,
                 public std::enable_shared_from_this<Rewarder> {
public:
    std::shared_ptr<IRewardDataFactory> RewardDataFactory;
    std::shared_ptr<Game::Flow::GameStartedAwaiter> GameStartedAwaiter;
    // The context: injects rewards and finds the visual rewarder.
    Inject::InjectionBinder* Injector = nullptr;

    void InjectFrom(Inject::InjectionBinder& binder) override;
    // Enrols for saving, then gives the pending rewards once the game has started.
    void PostConstruct() override;

    void GiveReward(std::shared_ptr<Reward> reward) override;
    void GiveReward(std::shared_ptr<RewardOptions> options) override;
    void GiveRewards(const std::vector<std::shared_ptr<Reward>>& rewards) override;
    void GiveRewards(const std::vector<std::shared_ptr<RewardOptions>>& options) override;
    std::string SaveDelayReward(const Reward& reward) override;
    bool RemoveDelayReward(const std::string& id) override;

    // Pending rewards are never kept, so there is nothing to hold back: always true.
    bool TryGiveDelayReward(const std::string& id, bool immediately);
    // The end of an animation: gives the options' reward, then drops its pending id.
    void GiveDelayReward(const std::shared_ptr<RewardOptions>& options);
    // Gives the rewards pending in the loaded record, then asks for a save.
    void GiveDelayRewards();

    RewarderSaveData PrepareInitialSave() override { return RewarderSaveData{}; }
    std::shared_ptr<RewarderSaveData> Serialize() override { return std::make_shared<RewarderSaveData>(); }
    void Deserialize(const RewarderSaveData& save, Saves::DateTime lastSaveTime) override;

    // The last record read; an empty one until a record has been read.
    const std::shared_ptr<RewarderSaveData>& saveData();

private:
    Inject::InjectionBinder& RequireInjector() const;
    void GiveSingle(const std::shared_ptr<RewardOptions>& options, const std::shared_ptr<IVisualRewarder>& visual);
    // The end of the flight of `landed`, reported by any completion: the first report gives it.
    void Land(const std::shared_ptr<RewardOptions>& landed);

    std::shared_ptr<RewarderSaveData> saveData_;
    // Options whose reward flies and has not been given yet.
    std::vector<std::shared_ptr<RewardOptions>> flying_;
    bool warnedNoVisualRewarder_ = false;
};

}  // namespace Brisendo::Rewards
