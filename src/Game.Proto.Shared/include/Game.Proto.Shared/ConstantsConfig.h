/*
 * Holds the numbers behind the balance formulas and describes to the JSON serializer which key
 * fills which field. ConstProvider reads a field from this object at each call, so a value loaded
 * later takes effect without further steps. A new constant needs a field, an entry in JsonMembers
 * and a getter in the provider.
 */
#pragma once

#include <Serialization/JsonMembers.h>

#include <tuple>

namespace Game::Proto::Shared {

// The tunable constants of the balance formulas, under the configuration key "constants". Nothing
// has a value of its own: a member that the configuration leaves out stays 0.
struct ConstantsConfig {
    float DefaultHelmetHp = 0.f;
    float HelmetCoef = 0.f;
    float DefaultMaxHp = 0.f;
    float SpeedCoef = 0.f;
    float JumpCoef = 0.f;
    float DefaultMaxJumpHeight = 0.f;
    float MaxSpeed = 0.f;
    float SpeedHpCoef = 0.f;
    float DefaultAcceleration = 0.f;
    float DecelerationTime = 0.f;
    float BoosterMaxUseTime = 0.f;
    float BoosterMaxReplenishTime = 0.f;
    float BoosterDelayBeforeReplenish = 0.f;
    // EarningsMultiplier adds this once per level to 1: at 0.1, level 5 gives 1.5. Left at 0, the
    // factor is 1 at every level.
    float MultiplierIncreasePerLevel = 0.f;

    // Static and constexpr, so the key list can be had without an object.
    static constexpr auto JsonMembers() {
        using Serialization::Member;
        // The quoted keys are independent of the C++ names: renaming a field leaves existing
        // configurations readable as long as its key text stays the same.
        return std::tuple{Member("DefaultHelmetHp", &ConstantsConfig::DefaultHelmetHp),
                          Member("HelmetCoef", &ConstantsConfig::HelmetCoef),
                          Member("DefaultMaxHp", &ConstantsConfig::DefaultMaxHp),
                          Member("SpeedCoef", &ConstantsConfig::SpeedCoef),
                          Member("JumpCoef", &ConstantsConfig::JumpCoef),
                          Member("DefaultMaxJumpHeight", &ConstantsConfig::DefaultMaxJumpHeight),
                          Member("MaxSpeed", &ConstantsConfig::MaxSpeed),
                          Member("SpeedHpCoef", &ConstantsConfig::SpeedHpCoef),
                          Member("DefaultAcceleration", &ConstantsConfig::DefaultAcceleration),
                          Member("DecelerationTime", &ConstantsConfig::DecelerationTime),
                          Member("BoosterMaxUseTime", &ConstantsConfig::BoosterMaxUseTime),
                          Member("BoosterMaxReplenishTime", &ConstantsConfig::BoosterMaxReplenishTime),
                          Member("BoosterDelayBeforeReplenish", &ConstantsConfig::BoosterDelayBeforeReplenish),
                          Member("MultiplierIncreasePerLevel", &ConstantsConfig::MultiplierIncreasePerLevel)};
    }
};

}  // namespace Game::Proto::Shared
