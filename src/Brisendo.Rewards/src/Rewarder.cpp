#include <Brisendo.Rewards/IVisualRewarder.h>
#include <Brisendo.Rewards/Rewarder.h>

#include <stdexcept>

#include "NewGuid.h"

namespace Brisendo::Rewards {

void Rewarder::InjectFrom(Inject::InjectionBinder& binder) {
    SaveableComponent::InjectFrom(binder);
    RewardDataFactory = binder.GetInstance<IRewardDataFactory>();
    GameStartedAwaiter = binder.GetInstance<Game::Flow::GameStartedAwaiter>();
    Injector = &binder;
}

void Rewarder::PostConstruct() {
    SaveableComponent::PostConstruct();
    GameStartedAwaiter->OnGameStarted([weak = weak_from_this()] {
        if (auto self = weak.lock()) self->GiveDelayRewards();
    });
}

Inject::InjectionBinder& Rewarder::RequireInjector() const {
    if (Injector == nullptr) throw std::logic_error("The rewarder has not been injected");
    return *Injector;
}

void Rewarder::GiveReward(std::shared_ptr<Reward> reward) {
    GiveRewards({std::make_shared<RewardOptions>(std::move(reward))});
}

void Rewarder::GiveReward(std::shared_ptr<RewardOptions> options) {
    GiveRewards(std::vector<std::shared_ptr<RewardOptions>>{std::move(options)});
}

void Rewarder::GiveRewards(const std::vector<std::shared_ptr<Reward>>& rewards) {
    std::vector<std::shared_ptr<RewardOptions>> options;
    options.reserve(rewards.size());
    for (const auto& reward : rewards) options.push_back(std::make_shared<RewardOptions>(reward));
    GiveRewards(options);
}

void Rewarder::GiveRewards(const std::vector<std::shared_ptr<RewardOptions>>& options) {
    for (const auto& single : options) {
        if (!single || !single->Reward) throw std::invalid_argument("There is no reward to give");
        RequireInjector().Inject(*single->Reward);
        GiveSingle(single);
    }

    const RewardOptions* first = nullptr;
    std::vector<std::shared_ptr<Reward>> shown;
    for (const auto& single : options) {
        if (!single->PopUp.Activated) continue;
        if (first == nullptr) first = single.get();
        shown.push_back(single->Reward);
    }
    if (first != nullptr)
        RequireInjector().GetInstance<IVisualRewarder>()->ShowRewardsPopup(first->PopUp.Position,
                                                                           first->PopUpScale, shown);
}

void Rewarder::GiveSingle(const std::shared_ptr<RewardOptions>& options) {
    if (!options->Particles.Activated) {
        options->Reward->Give();
        return;
    }
    options->DelayId = SaveDelayReward(*options->Reward);
    auto visualRewarder = RequireInjector().GetInstance<IVisualRewarder>();
    visualRewarder->GiveRewardWithParticles(
        options, [weak = weak_from_this()](std::shared_ptr<RewardOptions> completed) {
            if (auto self = weak.lock()) self->GiveDelayReward(completed);
        });
}

std::string Rewarder::SaveDelayReward(const Reward&) {
    std::string id = detail::NewGuid();
    ScheduleSave();
    return id;
}

bool Rewarder::RemoveDelayReward(const std::string&) {
    ScheduleSave();
    return false;
}

bool Rewarder::TryGiveDelayReward(const std::string&, bool) { return true; }

void Rewarder::GiveDelayReward(const std::shared_ptr<RewardOptions>& options) {
    if (!options || !options->Reward) throw std::invalid_argument("There is no reward to give");
    options->Reward->Give();
    RemoveDelayReward(options->DelayId);
}

void Rewarder::GiveDelayRewards() {
    // The record keeps no pending rewards (a reward still flying when the application ended is
    // lost), so there is nothing to give; the save request still follows.
    ScheduleSave();
}

const std::shared_ptr<RewarderSaveData>& Rewarder::saveData() {
    if (!saveData_) saveData_ = std::make_shared<RewarderSaveData>();
    return saveData_;
}

void Rewarder::Deserialize(const RewarderSaveData& save, Saves::DateTime) {
    saveData_ = std::make_shared<RewarderSaveData>(save);
}

}  // namespace Brisendo::Rewards
