#pragma once

#include <Serialization/JsonMembers.h>

#include <cstdint>
#include <tuple>

namespace Brisendo::Advertising {

// Limits of one interstitial placement. Carried so that configurations holding them read without
// loss; no pacing rule consults them.
struct InterstitialItemConfig {
    std::int32_t AdvertisementPerHour = 0;
    std::int32_t AdvertisementShowRate = 0;

    static constexpr auto JsonMembers() {
        return std::tuple{Serialization::Member("AdvertisementPerHour", &InterstitialItemConfig::AdvertisementPerHour),
                          Serialization::Member("AdvertisementShowRate", &InterstitialItemConfig::AdvertisementShowRate)};
    }
};

}  // namespace Brisendo::Advertising
