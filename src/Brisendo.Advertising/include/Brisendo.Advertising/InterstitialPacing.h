#pragma once

#include <Brisendo.Advertising/AdInterfaces.h>
#include <Brisendo.Advertising/InterstitialConfig.h>

#include <cstdint>

namespace Brisendo::Advertising {

// When a results window that closes after a run shows an interstitial: only once the player has
// started at least AttemptNumberToShowAd runs, only when no rewarded video was watched from that
// window, and only when an interstitial is loaded. There is no time-based pacing.
class InterstitialPacing {
public:
    static constexpr const char* kPlacement = "Level_Complete";

    // The rule's two game-side conditions; the advertiser's availability is the third.
    static bool ShouldShowInterstitial(const InterstitialConfig& config, std::int32_t attemptsCount,
                                       bool watchedRewardedVideo, IAdEventTracker& ads);
};

}  // namespace Brisendo::Advertising
