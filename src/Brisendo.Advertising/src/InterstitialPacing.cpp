#include <Brisendo.Advertising/InterstitialPacing.h>

namespace Brisendo::Advertising {

bool InterstitialPacing::ShouldShowInterstitial(const InterstitialConfig& config, std::int32_t attemptsCount,
                                                bool watchedRewardedVideo, IAdEventTracker& ads) {
    if (attemptsCount < config.General.AttemptNumberToShowAd) return false;
    if (watchedRewardedVideo) return false;
    // Asked last: the availability query goes to the SDK.
    return ads.HasInterstitialAndNotCapped(std::string(kPlacement));
}

}  // namespace Brisendo::Advertising
