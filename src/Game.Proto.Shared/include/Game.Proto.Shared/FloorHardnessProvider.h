#pragma once

#include <Game.Proto.Shared/IFloorHardnessProvider.h>
#include <Game.Proto.Shared/ProtoConfig.h>

#include <Inject/Injectable.h>

#include <memory>

namespace Game::Proto::Shared {

// Floor hardness from the configuration: the first override for the level, else the default.
class FloorHardnessProvider final : public IFloorHardnessProvider, public Inject::IInjectable {
public:
    FloorHardnessProvider() = default;
    explicit FloorHardnessProvider(std::shared_ptr<const ProtoConfig> config);

    // Injected: ProtoConfig.
    void InjectFrom(Inject::InjectionBinder& binder) override;

    float GetFloorHardness(int level) const override;

private:
    std::shared_ptr<const ProtoConfig> config_;
};

}  // namespace Game::Proto::Shared
