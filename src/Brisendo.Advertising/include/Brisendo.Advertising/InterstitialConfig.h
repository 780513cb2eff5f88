#pragma once

#include <Brisendo.Advertising/GeneralInterstitialConfig.h>

#include <Brisendo.Configs/ConfigPropertyInfo.h>

#include <vector>

namespace Brisendo::Advertising {

// The interstitial configuration. Created, bound and filled by the configuration module.
class InterstitialConfig {
public:
    GeneralInterstitialConfig General;

    static std::vector<Brisendo::Configs::ConfigPropertyInfo> ConfigProperties();
};

}  // namespace Brisendo::Advertising
