/*
 * Maps the "interstitial" config key to the General member, which holds the settings for
 * interstitial ads.
 */
#include <Brisendo.Advertising/InterstitialConfig.h>

namespace Brisendo::Advertising {

std::vector<Brisendo::Configs::ConfigPropertyInfo> InterstitialConfig::ConfigProperties() {
    return {Brisendo::Configs::ConfigJsonProperty("General", &InterstitialConfig::General, {.Key = "interstitial"})};
}

}  // namespace Brisendo::Advertising
