#pragma once

#include <Brisendo.Advertising/AdInterfaces.h>
#include <Brisendo.Advertising/IAdDisabler.h>
#include <Brisendo.Advertising/Signals.h>
#include <Brisendo.Advertising/WaitForAdComplete.h>
#include <Brisendo.Core/ICoroutineProvider.h>
#include <Brisendo.Sounds/ISounds.h>
#include <Inject/Injectable.h>
#include <Inject/InjectionBinder.h>
#include <Inject/LazyInject.h>
#include <Inject/Subscription.h>

#include <memory>
#include <string>

namespace Brisendo::Advertising {

// The game's entry point to ads, over the bound provider. It checks the ads-removed switch, keeps
// the game silent while an ad is on screen, reports every request through the six signals, relays
// the provider's availability events and checks the rewarded availability once a second of game
// time (so that a change the provider does not announce still reaches the subscribers), and keeps
// the banner hidden once ads are removed.
//
// Made by the injection context. Main thread only. Its one step for subclasses is
// OnRewardedVideoAvailabilityChanged.
class Advertiser : public IAdvertiser,
                   public virtual Inject::IInjectable,
                   public std::enable_shared_from_this<Advertiser> {
public:
    std::shared_ptr<IAdDisabler> AdDisabler;
    std::shared_ptr<IAdProvider> AdProvider;
    std::shared_ptr<Core::ICoroutineProvider> Coroutiner;
    // Resolved when the first ad plays, so that a context without a sound service (a tool, a test)
    // can still make the advertiser; there an ad plays unmuted and the missing service is logged.
    Inject::LazyInject<Sounds::ISounds> Sounds;
    std::shared_ptr<Advertising::RewardedAdRequested> RewardedAdRequested;
    std::shared_ptr<Advertising::RewardedAdStarted> RewardedAdStarted;
    std::shared_ptr<Advertising::RewardedAdWatched> RewardedAdWatched;
    std::shared_ptr<Advertising::InterstitialAdRequested> InterstitialAdRequested;
    std::shared_ptr<Advertising::InterstitialAdStarted> InterstitialAdStarted;
    std::shared_ptr<Advertising::InterstitialAdWatched> InterstitialAdWatched;

    void InjectFrom(Inject::InjectionBinder& binder) override;

    // Starts the provider (a provider that fails to start is logged; the advertiser still runs),
    // relays its availability events and starts the check routine. Later calls do nothing.
    void Initialize() final;

    bool HasRewardedVideos() final { return AdProvider->HasRewardedVideos(); }
    bool HasInterstitialVideos() final { return AdProvider->HasInterstitialVideos(); }
    bool HasRewardedVideoAndNotCapped(const Placement& placement) final {
        return AdProvider->HasRewardedVideoAndNotCapped(placement);
    }
    bool HasInterstitialAndNotCapped(const Placement& placement) final {
        return AdProvider->HasInterstitialAndNotCapped(placement);
    }
    AdAvailabilityChanged& RewardedAdAvailabilityChanged() final { return rewardedAvailability_; }
    AdAvailabilityChanged& InterstitialAdAvailabilityChanged() final { return interstitialAvailability_; }

    // Requested → started → watched, muted from before the provider is asked until its answer. A
    // placement left unset (or empty) is logged and replaced by "GenericRewarded". Shown even when
    // ads are removed: the player asked for the reward.
    //
    // If the provider fails (its task fails, or it throws when asked) the sound is given back all
    // the same, no watched signal is dispatched (there is no result to report), and the failure is
    // the task's. A provider that drops the ad without an answer also gets the sound given back;
    // the task then never completes, as the provider's did not.
    AsyncTools::Task<AdWatchResult> ShowRewardedAd(Placement placement) final;
    // As ShowRewardedAd, with "GenericInt" as the generic placement; once ads are removed it
    // completes at once with Disabled, dispatching nothing and leaving the sound alone.
    AsyncTools::Task<AdWatchResult> ShowInterstitialAd(Placement placement) final;

    // Shows the banner unless ads are removed.
    void ShowBanner() final;
    void HideBanner() final { AdProvider->HideBanner(); }

    // Starts an interstitial and returns a wait that is complete once it is over. An ad that fails
    // completes the wait as well (a routine must not wait for ever) and the failure is logged.
    WaitForAdComplete WatchAd(Placement placement);

protected:
    // Re-raises the advertiser's RewardedAdAvailabilityChanged with the value.
    virtual void OnRewardedVideoAvailabilityChanged(bool available);

private:
    static Engine::Routine CheckAvailability(std::weak_ptr<Advertiser> advertiser);
    // One pass of the check routine: announces a change of the rewarded availability since the
    // last pass, and hides the banner once ads are removed.
    void Check(bool& remembered);

    AdAvailabilityChanged rewardedAvailability_;
    AdAvailabilityChanged interstitialAvailability_;
    Inject::Subscription providerRewarded_;
    Inject::Subscription providerInterstitial_;
    bool initialized_ = false;
};

}  // namespace Brisendo::Advertising
