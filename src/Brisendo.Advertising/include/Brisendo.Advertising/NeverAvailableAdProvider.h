#pragma once

#include <Brisendo.Advertising/AdInterfaces.h>
#include <Inject/InjectionBinder.h>

namespace Brisendo::Advertising {

// The provider of a build without an ad source: it never has an ad, every request completes at once
// with NotAvailable, and the banner calls do nothing.
class NeverAvailableAdProvider final : public IAdProvider {
public:
    void Start() override {}
    bool HasRewardedVideos() override { return false; }
    bool HasInterstitialVideos() override { return false; }
    bool HasRewardedVideoAndNotCapped(const Placement&) override { return false; }
    bool HasInterstitialAndNotCapped(const Placement&) override { return false; }
    AdAvailabilityChanged& RewardedAdAvailabilityChanged() override { return rewardedAvailability_; }
    AdAvailabilityChanged& InterstitialAdAvailabilityChanged() override { return interstitialAvailability_; }
    AsyncTools::Task<AdWatchResult> ShowInterstitialAd(Placement) override;
    AsyncTools::Task<AdWatchResult> ShowRewardedAd(Placement) override;
    void ShowBanner() override {}
    void HideBanner() override {}

private:
    AdAvailabilityChanged rewardedAvailability_;
    AdAvailabilityChanged interstitialAvailability_;
};

// Binds IAdProvider to a NeverAvailableAdProvider (one for the context) unless a provider module
// has bound a provider already. The advertiser calls it when it is made, which is once every module
// has bound its services: a provider module, whatever its place in the module order, simply binds
// IAdProvider, and a debug module that stands in only when no provider is bound still sees none.
void BindNeverAvailableProviderIfNone(Inject::InjectionBinder& context);

}  // namespace Brisendo::Advertising
