#pragma once

#include <Brisendo.Advertising/AdWatchResult.h>
#include <Brisendo.Advertising/Signals.h>
#include <Brisendo.Analytics/AnalyticEventsRouter.h>
#include <Game.Analytics/Parameters.h>
#include <Game.Proto.Shared/PlayerStats.h>
#include <Inject/Subscription.h>

#include <memory>
#include <string>

namespace Game::Analytics {

// The ad funnel, from the advertiser's six signals: "video_ads_available" when an ad is asked for,
// "video_ads_started" when the provider was asked to show it, "ShowAdInt"/"ShowAdRewarded" (tagged
// "firebase", "appsflyer", "facebook") and then "video_ads_watch" with its outcome. AppMetrica's
// events carry the ad type ("interstitial" or "rewarded") and whether the device is online.
class AdsAnalyticsEventRouter : public Brisendo::Analytics::AnalyticEventsRouter {
public:
    // Injected: the six advertising signals and PlayerStats.
    void InjectFrom(Inject::InjectionBinder& binder) override;
    void Subscribe() override;
    void Unsubscribe() override;

    // Whether the host reports any way to the internet (mobile data or a local network).
    static bool HasInternetConnection();

    std::shared_ptr<Brisendo::Advertising::InterstitialAdRequested> InterstitialAdRequested;
    std::shared_ptr<Brisendo::Advertising::InterstitialAdStarted> InterstitialAdStarted;
    std::shared_ptr<Brisendo::Advertising::InterstitialAdWatched> InterstitialAdWatched;
    std::shared_ptr<Brisendo::Advertising::RewardedAdRequested> RewardedAdRequested;
    std::shared_ptr<Brisendo::Advertising::RewardedAdStarted> RewardedAdStarted;
    std::shared_ptr<Brisendo::Advertising::RewardedAdWatched> RewardedAdWatched;
    std::shared_ptr<Proto::Shared::PlayerStats> PlayerStats;

private:
    void OnRequested(const char* adType, bool available, const std::string& placement);
    void OnStarted(const char* adType, const std::string& placement);
    void OnWatched(const char* adType, const char* eventName, Brisendo::Advertising::AdWatchResult result,
                   const std::string& placement);
    void SendToAppMetrica(const std::string& eventName, const char* adType, const std::string& placement,
                          const char* result);

    Inject::Subscription onInterstitialRequested_, onInterstitialStarted_, onInterstitialWatched_,
        onRewardedRequested_, onRewardedStarted_, onRewardedWatched_;
};

}  // namespace Game::Analytics
