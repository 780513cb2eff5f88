#include <Brisendo.Rewards/OptionsItem.h>

#include <algorithm>
#include <cmath>

namespace Brisendo::Rewards {

void OptionsItem::Apply(const Reward& reward, RewardVisualOptions& options) const {
    const auto amount = static_cast<float>(reward.Amount().Value());
    // A tuning of 0 (or less) means "always the strongest burst" rather than a division by zero,
    // and an amount that is not a number gives the weakest one: the burst rate must stay finite.
    float normalized =
        MaxExplosionWhen > 0 ? amount / static_cast<float>(MaxExplosionWhen) : (amount > 0.f ? 1.f : 0.f);
    if (std::isnan(normalized)) normalized = 0.f;
    options.NormalizedAmount = std::clamp(normalized, 0.f, 1.f);
    options.ParticlesMaterial = Particles;
    options.ParticlesCount = ParticlesCountFor(ParticlesCountType, reward.Amount(), options.ParticlesCount);
}

void CurrencyOptionsItem::Apply(const Reward&, RewardVisualOptions&) const {}

void RewardOptionsItem::Apply(const Reward& reward, RewardVisualOptions& options) const {
    OptionsItem::Apply(reward, options);
    options.Icon = Icon;
}

}  // namespace Brisendo::Rewards
