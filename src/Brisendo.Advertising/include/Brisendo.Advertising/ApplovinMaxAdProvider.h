#pragma once

#include <AsyncTools/TaskCompletionSource.h>
#include <Brisendo.Advertising/AdInterfaces.h>
#include <Inject/Injectable.h>
#include <Inject/InjectionBinder.h>
#include <Sdk/AdMediation.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Brisendo::Advertising {

// The provider over the AppLovin MAX ad-mediation SDK (Sdk::IAdMediationSdk). It initialises the
// SDK, keeps one interstitial and one rewarded ad loading for its ad units, retries a failed load
// every 3 seconds of real time for as long as loads fail, and turns the SDK's notifications into
// the result of the one ad on screen and into availability events.
//
// At most one ad is pending for both formats together: a new request closes the older one with
// Closed. A rewarded ad counts as Watched once the SDK reports it displayed; the later hidden
// notification only reloads. There is no time-out.
//
// The SDK's notifications arrive on its own thread; every one of them is handled on the main
// thread (the result of an ad and the delayed reload touch main-thread state), in the order they
// arrived. Made by injection: the SDK is the context's binding, the ad units and the key come from
// the bound ApplovinMaxSettings or else the settings resource. Settings that cannot be read are
// logged once and leave the provider without ads.
class ApplovinMaxAdProvider final : public IAdProvider,
                                    public virtual Inject::IInjectable,
                                    public std::enable_shared_from_this<ApplovinMaxAdProvider> {
public:
    static constexpr float kReloadDelaySeconds = 3.f;

    std::shared_ptr<Sdk::IAdMediationSdk> MaxSdk;

    void InjectFrom(Inject::InjectionBinder& binder) override;

    void Start() override;

    bool HasRewardedVideos() override;
    bool HasInterstitialVideos() override;
    bool HasRewardedVideoAndNotCapped(const Placement&) override { return HasRewardedVideos(); }
    bool HasInterstitialAndNotCapped(const Placement&) override { return HasInterstitialVideos(); }
    AdAvailabilityChanged& RewardedAdAvailabilityChanged() override { return rewardedAvailability_; }
    AdAvailabilityChanged& InterstitialAdAvailabilityChanged() override { return interstitialAvailability_; }
    AsyncTools::Task<AdWatchResult> ShowInterstitialAd(Placement placement) override;
    AsyncTools::Task<AdWatchResult> ShowRewardedAd(Placement placement) override;
    void ShowBanner() override;
    void HideBanner() override;

    const std::string& interstitialAdUnitId() const { return interstitialAdUnitId_; }
    const std::string& bannerAdUnitId() const { return bannerAdUnitId_; }
    const std::string& rewardedAdUnitId() const { return rewardedAdUnitId_; }

private:
    using Action = void (ApplovinMaxAdProvider::*)();

    bool Usable() const { return MaxSdk != nullptr && configured_; }
    // Runs the step on the main thread (at once when already there), guarded, while the provider lives.
    void OnMainThread(const char* notification, std::function<void(ApplovinMaxAdProvider&)> step);
    void SubscribeOnMain(Sdk::SdkEvent<std::string>& event, const char* notification, Action action);
    void SubscribeOnMain(Sdk::SdkEvent<std::string, int>& event, const char* notification, Action action);

    void OnSdkInitialized();
    void SetUpInterstitials();
    void SetUpRewardedAds();
    void SetUpBanner();

    void LoadInterstitial();
    void LoadRewardedAd();
    void ReloadLater(Action load);
    void RaiseRewardedAvailability();
    void RaiseInterstitialAvailability();
    void AdWatchIsOverWithResult(AdWatchResult result);
    // Closes a pending ad that a new request supersedes.
    void ClosePrevious(const char* message);

    void OnInterstitialLoaded() { RaiseInterstitialAvailability(); }
    void OnInterstitialLoadFailed();
    void OnInterstitialDisplayFailed();
    void OnInterstitialHidden();
    void OnInterstitialDisplayed() { AdWatchIsOverWithResult(AdWatchResult::Watched); }
    void OnRewardedLoaded() { RaiseRewardedAvailability(); }
    void OnRewardedLoadFailed() { ReloadLater(&ApplovinMaxAdProvider::LoadRewardedAd); }
    void OnRewardedDisplayFailed();
    void OnRewardedDisplayed() { AdWatchIsOverWithResult(AdWatchResult::Watched); }
    void OnRewardedHidden();
    void Ignore() {}

    std::string sdkKey_;
    std::string interstitialAdUnitId_;
    std::string bannerAdUnitId_;
    std::string rewardedAdUnitId_;
    bool configured_ = false;
    bool started_ = false;
    std::optional<AsyncTools::TaskCompletionSource<AdWatchResult>> currentlyShownAd;
    AdAvailabilityChanged rewardedAvailability_;
    AdAvailabilityChanged interstitialAvailability_;
    std::vector<Sdk::SdkSubscription> subscriptions_;
};

}  // namespace Brisendo::Advertising
