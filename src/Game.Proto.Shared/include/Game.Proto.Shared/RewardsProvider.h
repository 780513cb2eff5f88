#pragma once

#include <Game.Proto.Shared/IRewardProvider.h>
#include <Game.Proto.Shared/ProtoConfig.h>

#include <Inject/Injectable.h>

#include <memory>

namespace Game::Proto::Shared {

// Floor rewards from the configuration: a base plus a part per floor level. A configuration that
// gives a negative or non-finite reward pays 0 instead (with a warning, once).
class RewardsProvider final : public IRewardProvider, public Inject::IInjectable {
public:
    RewardsProvider() = default;
    explicit RewardsProvider(std::shared_ptr<const ProtoConfig> config);

    // Injected: ProtoConfig.
    void InjectFrom(Inject::InjectionBinder& binder) override;

    Brisendo::Currencies::Amount RewardForFloorLevel(int level) const override;

private:
    std::shared_ptr<const ProtoConfig> config_;
    mutable bool warned_ = false;
};

}  // namespace Game::Proto::Shared
