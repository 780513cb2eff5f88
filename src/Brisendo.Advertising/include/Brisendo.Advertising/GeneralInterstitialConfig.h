#pragma once

#include <Brisendo.Advertising/InterstitialItemConfig.h>
#include <Brisendo.Advertising/InterstitialTaskData.h>

#include <Serialization/JsonMembers.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace Brisendo::Advertising {

// Interstitial pacing, under the configuration key "interstitial".
struct GeneralInterstitialConfig {
    // Runs the player must have started before any interstitial is shown.
    std::int32_t AttemptNumberToShowAd = 0;
    // Per-placement limits; absent when the configuration has none.
    std::optional<std::map<std::string, InterstitialItemConfig>> PlacementsForConfigs;
    // Timed tasks; absent when the configuration has none.
    std::optional<std::vector<std::shared_ptr<InterstitialTaskData>>> Tasks;

    static constexpr auto JsonMembers() {
        using Serialization::Member;
        return std::tuple{Member("AttemptNumberToShowAd", &GeneralInterstitialConfig::AttemptNumberToShowAd),
                          Member("PlacementsForConfigs", &GeneralInterstitialConfig::PlacementsForConfigs),
                          Member("Tasks", &GeneralInterstitialConfig::Tasks)};
    }
};

}  // namespace Brisendo::Advertising
