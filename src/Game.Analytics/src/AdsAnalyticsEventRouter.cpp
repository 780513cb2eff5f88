/*
 * Reports the course of interstitial and rewarded ads to the analytics hub. Subscribe ties each
 * advertising signal to one of three shared handlers, passing the ad type along, so both kinds of
 * ad take the same path. Requests and starts go to AppMetrica alone, while a finished ad is also
 * sent under the three other tags. InjectFrom has to run before Subscribe, because a signal that
 * is still null is passed over and the handlers use the injected objects directly.
 */
#include <Engine/Application.h>
#include <Engine/Runtime.h>
#include <Game.Analytics/AdsAnalyticsEventRouter.h>
#include <Inject/InjectionBinder.h>

#include "EnumNames.h"

namespace Game::Analytics {

using Brisendo::Advertising::AdWatchResult;

namespace {

// The order here is the order of sending in OnWatched.
constexpr const char* kThreeTags[] = {"firebase", "appsflyer", "facebook"};
constexpr const char* kInterstitial = "interstitial";
constexpr const char* kRewarded = "rewarded";

}  // namespace

void AdsAnalyticsEventRouter::InjectFrom(Inject::InjectionBinder& binder) {
    AnalyticEventsRouter::InjectFrom(binder);
    InterstitialAdRequested = binder.GetInstance<Brisendo::Advertising::InterstitialAdRequested>();
    InterstitialAdStarted = binder.GetInstance<Brisendo::Advertising::InterstitialAdStarted>();
    InterstitialAdWatched = binder.GetInstance<Brisendo::Advertising::InterstitialAdWatched>();
    RewardedAdRequested = binder.GetInstance<Brisendo::Advertising::RewardedAdRequested>();
    RewardedAdStarted = binder.GetInstance<Brisendo::Advertising::RewardedAdStarted>();
    RewardedAdWatched = binder.GetInstance<Brisendo::Advertising::RewardedAdWatched>();
    PlayerStats = binder.GetInstance<Proto::Shared::PlayerStats>();
}

// Each signal is checked on its own, so a missing one silences only its own step of the funnel.
// The handlers capture a bare this, so no subscription may outlive the router; the handles are
// kept as members for that reason.
void AdsAnalyticsEventRouter::Subscribe() {
    if (InterstitialAdRequested) {
        onInterstitialRequested_ = InterstitialAdRequested->Subscribe(
            [this](bool available, const std::string& placement) { OnRequested(kInterstitial, available, placement); });
    }
    if (InterstitialAdStarted) {
        onInterstitialStarted_ = InterstitialAdStarted->Subscribe(
            [this](const std::string& placement) { OnStarted(kInterstitial, placement); });
    }
    if (InterstitialAdWatched) {
        onInterstitialWatched_ = InterstitialAdWatched->Subscribe([this](AdWatchResult result, const std::string& placement) {
            OnWatched(kInterstitial, "ShowAdInt", result, placement);
        });
    }
    if (RewardedAdRequested) {
        onRewardedRequested_ = RewardedAdRequested->Subscribe(
            [this](bool available, const std::string& placement) { OnRequested(kRewarded, available, placement); });
    }
    if (RewardedAdStarted) {
        onRewardedStarted_ =
            RewardedAdStarted->Subscribe([this](const std::string& placement) { OnStarted(kRewarded, placement); });
    }
    if (RewardedAdWatched) {
        onRewardedWatched_ = RewardedAdWatched->Subscribe([this](AdWatchResult result, const std::string& placement) {
            OnWatched(kRewarded, "ShowAdRewarded", result, placement);
        });
    }
}

void AdsAnalyticsEventRouter::Unsubscribe() {
    // This list must name every handle that Subscribe fills; one left out would go on calling the
    // router after Unsubscribe.
    for (auto* subscription : {&onInterstitialRequested_, &onInterstitialStarted_, &onInterstitialWatched_,
                               &onRewardedRequested_, &onRewardedStarted_, &onRewardedWatched_}) {
        subscription->Reset();
    }
}

bool AdsAnalyticsEventRouter::HasInternetConnection() {
    // Without a host there is nobody to say so: offline.
    if (!Engine::Runtime::Exists()) return false;
    // Any state other than NotReachable counts as online. It tells that a network is there, not
    // that a server answers.
    return Engine::Runtime::Current().application().internetReachability != Engine::NetworkReachability::NotReachable;
}

void AdsAnalyticsEventRouter::SendToAppMetrica(const std::string& eventName, const char* adType,
                                               const std::string& placement, const char* result) {
    // The connection is read at the moment of sending, so the events of one ad can differ: true at
    // the start and false at the end if the network drops in between.
    Analytics->TrackGameEventWithTag("appmetrica", eventName,
                                     Parameters::Value()
                                         .Add("ad_type", adType)
                                         .Add("placement", placement)
                                         .Add("result", result)
                                         .Add("connection", HasInternetConnection())
                                         .Dictionary);
}

// The event goes out even when no ad is available; only its result tells the two cases apart,
// "success" or "not_available".
void AdsAnalyticsEventRouter::OnRequested(const char* adType, bool available, const std::string& placement) {
    SendToAppMetrica("video_ads_available", adType, placement, available ? "success" : "not_available");
}

void AdsAnalyticsEventRouter::OnStarted(const char* adType, const std::string& placement) {
    SendToAppMetrica("video_ads_started", adType, placement, "start");
}

// One finished ad gives four events. For a rewarded ad these are "ShowAdRewarded" three times,
// once per tag, and then "video_ads_watch" for AppMetrica. PlayerStats is read without a null
// check, so it must have been injected.
void AdsAnalyticsEventRouter::OnWatched(const char* adType, const char* eventName, AdWatchResult result,
                                        const std::string& placement) {
    // Built once, so the three tagged events carry the same attempt and best floor. AppMetrica's
    // event has neither, but adds the ad type and the connection.
    const auto parameters = Parameters::Value()
                                .Add("placement", placement)
                                .Add("result", NameOf(result))
                                .Add("attempt", PlayerStats->AttemptsCount)
                                .Add("bestFloor", PlayerStats->BestFloor);
    for (const char* tag : kThreeTags) Analytics->TrackGameEventWithTag(tag, eventName, parameters.Dictionary);
    // Every outcome other than Watched becomes "canceled" here, while the tagged events above
    // carry the outcome's own name from NameOf.
    SendToAppMetrica("video_ads_watch", adType, placement, result == AdWatchResult::Watched ? "watched" : "canceled");
}

}  // namespace Game::Analytics
