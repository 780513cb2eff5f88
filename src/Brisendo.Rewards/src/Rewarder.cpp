#include <Brisendo.Rewards/IVisualRewarder.h>
#include <Brisendo.Rewards/Rewarder.h>

#include <Engine/Guard.h>
#include <Engine/Log.h>

#include <algorithm>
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
    // Everything that could fail for want of something is settled before the first reward is given,
    // so that a failure changes nothing and a retry cannot pay twice.
    for (const auto& single : options) {
        if (!single || !single->Reward) throw std::invalid_argument("There is no reward to give");
    }
    auto& injector = RequireInjector();
    // The view of the loaded scene; without one (no scene binds it yet) the rewards are given at
    // once, with neither flight nor pop-up, rather than not at all.
    const auto visual = injector.TryGetInstance<IVisualRewarder>();
    if (!visual && !warnedNoVisualRewarder_) {
        warnedNoVisualRewarder_ = true;
        Engine::Log::Warning("No visual rewarder is bound: rewards are given at once, without flight or pop-up");
    }

    for (const auto& single : options) {
        injector.Inject(*single->Reward);
        GiveSingle(single, visual);
    }

    if (!visual) return;
    const RewardOptions* first = nullptr;
    std::vector<std::shared_ptr<Reward>> shown;
    for (const auto& single : options) {
        if (!single->PopUp.Activated) continue;
        if (first == nullptr) first = single.get();
        shown.push_back(single->Reward);
    }
    // The rewards are given by now: a pop-up that fails is logged, not reported as a failed reward.
    if (first != nullptr) {
        Engine::Guarded("VisualRewarder", "ShowRewardsPopup",
                        [&] { visual->ShowRewardsPopup(first->PopUp.Position, first->PopUpScale, shown); });
    }
}

void Rewarder::GiveSingle(const std::shared_ptr<RewardOptions>& options,
                          const std::shared_ptr<IVisualRewarder>& visual) {
    if (!options->Particles.Activated || !visual) {
        options->Reward->Give();
        return;
    }
    options->DelayId = SaveDelayReward(*options->Reward);
    flying_.push_back(options);
    // Whatever the view does (reports the end twice, reports it and then fails), the reward is given
    // once; if the flight cannot start, it is given at once. A goal keeps only the completion of
    // the latest animation towards it and hands it the options of whichever first item lands, so a
    // completion credits the options it is handed, not those it was made for.
    auto complete = [weak = weak_from_this()](const std::shared_ptr<RewardOptions>& landed) {
        if (auto self = weak.lock()) self->Land(landed);
    };
    const bool started = Engine::Guarded("VisualRewarder", "GiveRewardWithParticles",
                                         [&] { visual->GiveRewardWithParticles(options, complete); });
    if (!started) complete(options);
}

void Rewarder::Land(const std::shared_ptr<RewardOptions>& landed) {
    const auto flying = std::find(flying_.begin(), flying_.end(), landed);
    if (flying == flying_.end()) return;  // given already
    flying_.erase(flying);
    GiveDelayReward(landed);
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
