/*
 * Prices a level on a straight line: base 10, 5 per level and Multiplier 2 make level 3 cost 50.
 * PriceRise steepens the line once maxFloor reaches LevelToRisePrice.
 */
#include <Game.Proto.Shared/UpgradePriceConfig.h>

namespace Game::Proto::Shared {

float UpgradePriceConfig::GetPrice(int level, int maxFloor) const {
    const float rise = maxFloor >= LevelToRisePrice ? PriceRise : 0.f;
    return Multiplier * (BasePrice + (PricePerLevel + rise) * static_cast<float>(level));
}

}  // namespace Game::Proto::Shared
