#pragma once

#include <AsyncTools/Task.h>
#include <Brisendo.Advertising/AdWatchResult.h>
#include <Inject/Signal.h>

#include <optional>
#include <string>

namespace Brisendo::Advertising {

// A placement names where in the game an ad is asked for ("EarnX3", "Level_Complete", ...). It may
// be left unset; the advertiser then uses a generic one.
using Placement = std::optional<std::string>;

// Raised with the new availability of one ad format. Subscribers must tolerate the same value twice.
class AdAvailabilityChanged : public Inject::Signal<bool> {};

// What the advertiser and every ad provider answer. Main thread only; the tasks complete once, and
// whoever waits for one goes on on the main thread.
class IAdEventTracker {
public:
    virtual ~IAdEventTracker() = default;

    virtual bool HasRewardedVideos() = 0;
    virtual bool HasInterstitialVideos() = 0;
    virtual bool HasRewardedVideoAndNotCapped(const Placement& placement) = 0;
    virtual bool HasInterstitialAndNotCapped(const Placement& placement) = 0;
    virtual AdAvailabilityChanged& RewardedAdAvailabilityChanged() = 0;
    virtual AdAvailabilityChanged& InterstitialAdAvailabilityChanged() = 0;
    virtual AsyncTools::Task<AdWatchResult> ShowInterstitialAd(Placement placement) = 0;
    virtual AsyncTools::Task<AdWatchResult> ShowRewardedAd(Placement placement) = 0;
    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;
};

// The game's single entry point to ads.
class IAdvertiser : public IAdEventTracker {
public:
    // Starts the provider and the availability checks; called once, when the modules start.
    virtual void Initialize() = 0;
};

// One source of ads (an ad-mediation SDK, or a stand-in). The advertiser is its only user and
// starts it once.
class IAdProvider : public IAdEventTracker {
public:
    virtual void Start() = 0;
};

}  // namespace Brisendo::Advertising
