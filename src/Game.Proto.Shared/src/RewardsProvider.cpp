#include <Game.Proto.Shared/RewardsProvider.h>

#include <Inject/InjectionBinder.h>

#include <Engine/Log.h>

#include <charconv>
#include <cmath>
#include <stdexcept>
#include <string>

namespace Game::Proto::Shared {
namespace {

// The shortest text that reads back as the value ("-4", "nan").
std::string NumberText(float value) {
    char buffer[32];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return error == std::errc{} ? std::string(buffer, end) : std::string("?");
}

}  // namespace

RewardsProvider::RewardsProvider(std::shared_ptr<const ProtoConfig> config) : config_(std::move(config)) {}

void RewardsProvider::InjectFrom(Inject::InjectionBinder& binder) { config_ = binder.GetInstance<ProtoConfig>(); }

Brisendo::Currencies::Amount RewardsProvider::RewardForFloorLevel(int level) const {
    if (!config_) throw std::logic_error("RewardsProvider has no ProtoConfig: it was neither injected nor given one");
    const RewardsConfig& rewards = config_->Rewards;
    // Computed in 32-bit floats like the other balance numbers; only the result becomes an amount.
    const float reward = rewards.Base + rewards.PerFloorLevel * static_cast<float>(level);
    // The wallet refuses a negative or non-finite amount, which would fail a floor break half-way.
    if (!(reward >= 0.f) || std::isinf(reward)) {
        if (!warned_) {
            warned_ = true;
            Engine::Log::Warning("The configured reward for floor level " + std::to_string(level) + " is " +
                                 NumberText(reward) +
                                 ": a reward below 0 or not a finite number pays 0 (logged once)");
        }
        return Brisendo::Currencies::Amount(0);
    }
    return Brisendo::Currencies::Amount(reward);
}

}  // namespace Game::Proto::Shared
