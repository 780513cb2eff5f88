#include <Brisendo.Advertising/InterstitialConfig.h>

#include <Brisendo.Configs/AutoConfigurable.h>

namespace Brisendo::Advertising {

std::vector<Brisendo::Configs::ConfigPropertyInfo> InterstitialConfig::ConfigProperties() {
    return {Brisendo::Configs::ConfigJsonProperty("General", &InterstitialConfig::General, {.Key = "interstitial"})};
}

JETFALL_AUTO_CONFIGURABLE(InterstitialConfig, "Brisendo.Advertising");

}  // namespace Brisendo::Advertising
