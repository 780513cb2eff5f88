#pragma once

#include <Brisendo.Rewards/ParticlesCountType.h>
#include <Brisendo.Rewards/Reward.h>
#include <Brisendo.Rewards/RewardType.h>
#include <Brisendo.Rewards/RewardVisualOptions.h>
#include <Engine/Particles/ParticleSystemRenderer.h>

#include <cstdint>
#include <string>

namespace Brisendo::Rewards {

// Scene-set tuning of how one kind of reward looks when it is animated.
struct OptionsItem {
    virtual ~OptionsItem() = default;

    // The amount at which the burst is strongest.
    std::int32_t MaxExplosionWhen = 100;
    Rewards::ParticlesCountType ParticlesCountType = Rewards::ParticlesCountType::OneToOne;
    // The look of the burst particles.
    Engine::ParticleMaterial Particles;

    // Writes the tuned amount scale, burst material and item count into `options`.
    virtual void Apply(const Reward& reward, RewardVisualOptions& options) const;
};

// Tuning of the rewards of one currency, by the currency's name. It applies nothing: currency
// rewards keep their own item count and icon.
struct CurrencyOptionsItem : OptionsItem {
    std::string Type;

    void Apply(const Reward& reward, RewardVisualOptions& options) const override;
};

// Tuning of the rewards of one reward type, with the icon they show.
struct RewardOptionsItem : OptionsItem {
    RewardType Type = RewardType::Currency;
    std::string Icon;  // a sprite name

    void Apply(const Reward& reward, RewardVisualOptions& options) const override;
};

}  // namespace Brisendo::Rewards
