#pragma once

#include <cstdint>

namespace Brisendo::Advertising {

// The outcome of one request to show an ad.
enum class AdWatchResult : std::int32_t {
    Watched = 0,       // the provider showed the ad
    Closed = 1,        // dismissed, failed while showing, or superseded by a later request
    NotAvailable = 2,  // no ad was ready
    Disabled = 3,      // an interstitial asked for after ads were removed
    NotTimeForAd = 4,  // reserved for pacing rules; nothing produces it yet
    OnCooldown = 5,    // reserved for pacing rules; nothing produces it yet
};

}  // namespace Brisendo::Advertising
