#pragma once

#include <Game.Proto.Shared/ConstantsConfig.h>
#include <Game.Proto.Shared/DebugConfig.h>
#include <Game.Proto.Shared/FloorHardnessConfig.h>
#include <Game.Proto.Shared/RewardsConfig.h>
#include <Game.Proto.Shared/UpgradePricesConfig.h>

#include <Brisendo.Configs/ConfigPropertyInfo.h>
#include <Brisendo.Configs/IPostProcessable.h>

#include <vector>

namespace Game::Proto::Shared {

// The gameplay configuration: balance constants, floor hardness, floor rewards, upgrade prices and
// debug switches, each filled from its own configuration key. Created, bound and filled by the
// configuration module.
class ProtoConfig : public Brisendo::Configs::IPostProcessable {
public:
    ConstantsConfig Constants;
    FloorHardnessConfig FloorHardness;
    RewardsConfig Rewards;
    UpgradePricesConfig UpgradesPrice;
    DebugConfig Debug;

    static std::vector<Brisendo::Configs::ConfigPropertyInfo> ConfigProperties();

    // Perfect jumps are never forced by configuration.
    void PostProcess() override;
};

}  // namespace Game::Proto::Shared
