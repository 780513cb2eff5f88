#include <Game.Proto.Shared/RewardsProvider.h>

#include <Inject/InjectionBinder.h>

#include <stdexcept>

namespace Game::Proto::Shared {

RewardsProvider::RewardsProvider(std::shared_ptr<const ProtoConfig> config) : config_(std::move(config)) {}

void RewardsProvider::InjectFrom(Inject::InjectionBinder& binder) { config_ = binder.GetInstance<ProtoConfig>(); }

Brisendo::Currencies::Amount RewardsProvider::RewardForFloorLevel(int level) const {
    if (!config_) throw std::logic_error("RewardsProvider has no ProtoConfig: it was neither injected nor given one");
    const RewardsConfig& rewards = config_->Rewards;
    // Computed in 32-bit floats like the other balance numbers; only the result becomes an amount.
    const float reward = rewards.Base + rewards.PerFloorLevel * static_cast<float>(level);
    return Brisendo::Currencies::Amount(reward);
}

}  // namespace Game::Proto::Shared
