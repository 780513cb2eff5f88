/*
 * Ties each section of the balance configuration to the key its text is read under, and adjusts
 * the values after loading.
 */
#include <Game.Proto.Shared/ProtoConfig.h>

namespace Game::Proto::Shared {

std::vector<Brisendo::Configs::ConfigPropertyInfo> ProtoConfig::ConfigProperties() {
    using Brisendo::Configs::ConfigJsonProperty;
    return {ConfigJsonProperty("Constants", &ProtoConfig::Constants, {.Key = "constants"}),
            ConfigJsonProperty("FloorHardness", &ProtoConfig::FloorHardness, {.Key = "floor_hardness"}),
            ConfigJsonProperty("Rewards", &ProtoConfig::Rewards, {.Key = "rewards"}),
            ConfigJsonProperty("UpgradesPrice", &ProtoConfig::UpgradesPrice, {.Key = "upgrades_price"}),
            ConfigJsonProperty("Debug", &ProtoConfig::Debug, {.Key = "debug"})};
}

// ReadProtoConfig calls this after all sections are set, so a true AlwaysPerfect in the text has
// no effect.
void ProtoConfig::PostProcess() { Debug.AlwaysPerfect = false; }

}  // namespace Game::Proto::Shared
