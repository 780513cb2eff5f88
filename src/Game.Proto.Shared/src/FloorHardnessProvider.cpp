#include <Game.Proto.Shared/FloorHardnessProvider.h>

#include <Inject/InjectionBinder.h>

#include <stdexcept>

namespace Game::Proto::Shared {

FloorHardnessProvider::FloorHardnessProvider(std::shared_ptr<const ProtoConfig> config) : config_(std::move(config)) {}

void FloorHardnessProvider::InjectFrom(Inject::InjectionBinder& binder) { config_ = binder.GetInstance<ProtoConfig>(); }

float FloorHardnessProvider::GetFloorHardness(int level) const {
    if (!config_) throw std::logic_error("FloorHardnessProvider has no ProtoConfig: it was neither injected nor given one");
    const FloorHardnessConfig& hardness = config_->FloorHardness;
    // The list is neither sorted nor free of repeats: the first entry for the level wins.
    for (const Shared::FloorHardness& entry : hardness.FloorHardness) {
        if (entry.level == level) return entry.hardness;
    }
    return hardness.Default;
}

}  // namespace Game::Proto::Shared
