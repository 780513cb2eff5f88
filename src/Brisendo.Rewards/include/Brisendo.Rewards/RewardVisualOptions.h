#pragma once

#include <Engine/Particles/ParticleSystemRenderer.h>

#include <cstdint>
#include <string>

namespace Brisendo::Rewards {

// What the animation of one reward needs to know about it.
struct RewardVisualOptions {
    // The amount scaled into [0, 1] by the reward kind's tuning.
    float NormalizedAmount = 0.f;
    std::int32_t ParticlesCount = 0;
    // Prefix, short amount and a dollar sign, e.g. "+1.23k$".
    std::string AmountText;
    // A sprite name; empty for none.
    std::string Icon;
    Engine::ParticleMaterial ParticlesMaterial;
};

}  // namespace Brisendo::Rewards
