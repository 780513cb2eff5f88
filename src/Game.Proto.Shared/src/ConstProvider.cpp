/*
 * Hands out the Constants section of a shared ProtoConfig, given to the constructor or set by
 * injection, which replaces the earlier one; reading it while none is set throws std::logic_error.
 */
#include <Game.Proto.Shared/ConstProvider.h>

#include <Inject/InjectionBinder.h>

#include <stdexcept>

namespace Game::Proto::Shared {

ConstProvider::ConstProvider(std::shared_ptr<const ProtoConfig> config) : config_(std::move(config)) {}

void ConstProvider::InjectFrom(Inject::InjectionBinder& binder) { config_ = binder.GetInstance<ProtoConfig>(); }

const ConstantsConfig& ConstProvider::Constants() const {
    if (!config_) throw std::logic_error("ConstProvider has no ProtoConfig: it was neither injected nor given one");
    return config_->Constants;
}

}  // namespace Game::Proto::Shared
