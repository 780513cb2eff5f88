/*
 * Serves interstitial, rewarded and banner ads through a mediation SDK. InjectFrom takes and
 * checks the settings, Start listens for the SDK's initialisation and launches it, and the ad
 * units are set up only once the SDK reports back. SDK events pass through SubscribeOnMain and
 * OnMainThread, so their handlers run on the main thread and do nothing once the provider is gone.
 * Both full-screen kinds share one pending ad, currentlyShownAd: a show call fills it, and a later
 * event completes its task.
 */
#include <AsyncTools/AsyncTools.h>
#include <Brisendo.Advertising/ApplovinMaxAdProvider.h>
#include <Brisendo.Advertising/ApplovinMaxSettings.h>
#include <Engine/Guard.h>
#include <Engine/Log.h>
#include <Tween/Tween.h>

#include <utility>

namespace Brisendo::Advertising {

namespace {
constexpr const char* kWho = "ApplovinMaxAdProvider";
}

// Settings bound in the binder win over the resource. A settings failure is logged and not passed
// on, so injection succeeds and the game runs without ads; a failure to get the SDK itself does
// pass to the caller.
void ApplovinMaxAdProvider::InjectFrom(Inject::InjectionBinder& binder) {
    MaxSdk = binder.GetInstance<Sdk::IAdMediationSdk>();
    try {
        auto bound = binder.TryGetInstance<ApplovinMaxSettings>();
        const ApplovinMaxSettings settings = bound ? *bound : ApplovinMaxSettings::Load();
        // Bound settings have not been through Parse, so the formats are checked here; for loaded
        // ones this repeats Parse's checks.
        if (!ApplovinMaxSettings::IsSdkKey(settings.SdkKey) ||
            !ApplovinMaxSettings::IsAdUnitId(settings.InterstitialAdUnitId) ||
            !ApplovinMaxSettings::IsAdUnitId(settings.BannerAdUnitId) ||
            !ApplovinMaxSettings::IsAdUnitId(settings.RewardedAdUnitId)) {
            throw AdSettingsError("The ad settings bound for the provider are malformed");
        }
        // Copied only after all four have passed, so a malformed set changes none of the fields
        // and configured_ is not set.
        sdkKey_ = settings.SdkKey;
        interstitialAdUnitId_ = settings.InterstitialAdUnitId;
        bannerAdUnitId_ = settings.BannerAdUnitId;
        rewardedAdUnitId_ = settings.RewardedAdUnitId;
        configured_ = true;
    } catch (const std::exception& error) {
        Engine::Log::Error(std::string("The ad provider has no ads: ") + error.what());
    }
}

// Runs the step at once on the main thread, before returning, and otherwise posts it there. The
// notification text is kept as a bare pointer until the step runs, so pass a string literal.
void ApplovinMaxAdProvider::OnMainThread(const char* notification,
                                         std::function<void(ApplovinMaxAdProvider&)> step) {
    // Needs the provider to be owned by a shared_ptr: without one this pointer is empty and the
    // step is silently skipped.
    std::weak_ptr<ApplovinMaxAdProvider> weak = weak_from_this();
    auto run = [weak, notification, step = std::move(step)] {
        // The lock keeps the provider alive for the length of the step, and the guard keeps a
        // throwing step from unwinding into the SDK's callback.
        if (auto self = weak.lock()) Engine::Guarded(kWho, notification, [&] { step(*self); });
    };
    if (AsyncTools::IsMainThread()) {
        run();
    } else {
        AsyncTools::MainThreadContext()->Post(std::move(run));
    }
}

// Ties an SDK event to a member function and keeps the subscription in the provider. The event's
// string is dropped, so a handler cannot tell which value it came with.
void ApplovinMaxAdProvider::SubscribeOnMain(Sdk::SdkEvent<std::string>& event, const char* notification,
                                            Action action) {
    // The provider owns the subscription, so a handler that held it strongly would form a cycle
    // and keep it alive.
    std::weak_ptr<ApplovinMaxAdProvider> weak = weak_from_this();
    subscriptions_.push_back(event.Subscribe([weak, notification, action](const std::string&) {
        if (auto self = weak.lock()) self->OnMainThread(notification, [action](auto& p) { (p.*action)(); });
    }));
}

void ApplovinMaxAdProvider::SubscribeOnMain(Sdk::SdkEvent<std::string, int>& event, const char* notification,
                                            Action action) {
    std::weak_ptr<ApplovinMaxAdProvider> weak = weak_from_this();
    // The SDK's error codes say nothing the game acts on.
    subscriptions_.push_back(event.Subscribe([weak, notification, action](const std::string&, int) {
        if (auto self = weak.lock()) self->OnMainThread(notification, [action](auto& p) { (p.*action)(); });
    }));
}

// Takes effect once. An unusable provider returns before started_ is set, so a later call can
// still start it.
void ApplovinMaxAdProvider::Start() {
    if (started_ || !Usable()) return;
    started_ = true;
    std::weak_ptr<ApplovinMaxAdProvider> weak = weak_from_this();
    // Subscribed before InitializeSdk, so that an SDK that reports within that call is still
    // heard.
    subscriptions_.push_back(MaxSdk->SdkInitialized.Subscribe([weak] {
        if (auto self = weak.lock()) {
            self->OnMainThread("SdkInitialized", [](ApplovinMaxAdProvider& p) { p.OnSdkInitialized(); });
        }
    }));
    MaxSdk->SetSdkKey(sdkKey_);
    MaxSdk->InitializeSdk();
}

// All three steps run under one guard: if one throws, those after it are not run.
void ApplovinMaxAdProvider::OnSdkInitialized() {
    SetUpInterstitials();
    SetUpRewardedAds();
    SetUpBanner();
}

// The handlers are subscribed before the first load, so that an outcome reported within the load
// call is not lost. From then on the unit refills itself: a failed load is retried later, and a
// hidden or undisplayable ad starts the next load.
void ApplovinMaxAdProvider::SetUpInterstitials() {
    SubscribeOnMain(MaxSdk->InterstitialLoaded, "InterstitialLoaded",
                    &ApplovinMaxAdProvider::OnInterstitialLoaded);
    SubscribeOnMain(MaxSdk->InterstitialLoadFailed, "InterstitialLoadFailed",
                    &ApplovinMaxAdProvider::OnInterstitialLoadFailed);
    SubscribeOnMain(MaxSdk->InterstitialDisplayFailed, "InterstitialDisplayFailed",
                    &ApplovinMaxAdProvider::OnInterstitialDisplayFailed);
    SubscribeOnMain(MaxSdk->InterstitialHidden, "InterstitialHidden",
                    &ApplovinMaxAdProvider::OnInterstitialHidden);
    SubscribeOnMain(MaxSdk->InterstitialDisplayed, "InterstitialDisplayed",
                    &ApplovinMaxAdProvider::OnInterstitialDisplayed);
    SubscribeOnMain(MaxSdk->InterstitialClicked, "InterstitialClicked", &ApplovinMaxAdProvider::Ignore);
    LoadInterstitial();
}

// Follows the same order as the interstitials: handlers first, the first load last.
void ApplovinMaxAdProvider::SetUpRewardedAds() {
    SubscribeOnMain(MaxSdk->RewardedAdLoaded, "RewardedAdLoaded", &ApplovinMaxAdProvider::OnRewardedLoaded);
    SubscribeOnMain(MaxSdk->RewardedAdLoadFailed, "RewardedAdLoadFailed",
                    &ApplovinMaxAdProvider::OnRewardedLoadFailed);
    SubscribeOnMain(MaxSdk->RewardedAdDisplayFailed, "RewardedAdDisplayFailed",
                    &ApplovinMaxAdProvider::OnRewardedDisplayFailed);
    SubscribeOnMain(MaxSdk->RewardedAdDisplayed, "RewardedAdDisplayed",
                    &ApplovinMaxAdProvider::OnRewardedDisplayed);
    // A click on a rewarded ad also means it was on screen.
    SubscribeOnMain(MaxSdk->RewardedAdClicked, "RewardedAdClicked",
                    &ApplovinMaxAdProvider::OnRewardedDisplayed);
    SubscribeOnMain(MaxSdk->RewardedAdHidden, "RewardedAdHidden", &ApplovinMaxAdProvider::OnRewardedHidden);
    SubscribeOnMain(MaxSdk->RewardedAdReceivedReward, "RewardedAdReceivedReward",
                    &ApplovinMaxAdProvider::Ignore);
    LoadRewardedAd();
}

// Only prepares the banner; asking the SDK to show it is left to ShowBanner.
void ApplovinMaxAdProvider::SetUpBanner() {
    MaxSdk->CreateBanner(bannerAdUnitId_, Sdk::BannerPosition::BottomCenter);
    MaxSdk->SetBannerBackgroundColor(bannerAdUnitId_, Sdk::BannerColor{1.f, 1.f, 1.f, 1.f});
}

void ApplovinMaxAdProvider::LoadInterstitial() { MaxSdk->LoadInterstitial(interstitialAdUnitId_); }
void ApplovinMaxAdProvider::LoadRewardedAd() { MaxSdk->LoadRewardedAd(rewardedAdUnitId_); }

// Makes one attempt after the delay, which ignores the time scale so that a paused game still
// retries. Further attempts come only from the next load-failed event.
void ApplovinMaxAdProvider::ReloadLater(Action load) {
    std::weak_ptr<ApplovinMaxAdProvider> weak = weak_from_this();
    Tween::DelayedCall(
        kReloadDelaySeconds,
        [weak, load] {
            if (auto self = weak.lock()) Engine::Guarded(kWho, "reload", [&] { ((*self).*load)(); });
        },
        /*ignoreTimeScale=*/true);
}

// Availability is read when the step runs, not when it is posted, so listeners get the state at
// delivery.
void ApplovinMaxAdProvider::RaiseRewardedAvailability() {
    OnMainThread("RewardedAdAvailabilityChanged",
                 [](ApplovinMaxAdProvider& p) { p.rewardedAvailability_.Dispatch(p.HasRewardedVideos()); });
}

void ApplovinMaxAdProvider::RaiseInterstitialAvailability() {
    OnMainThread("InterstitialAdAvailabilityChanged", [](ApplovinMaxAdProvider& p) {
        p.interstitialAvailability_.Dispatch(p.HasInterstitialVideos());
    });
}

// Finishes the pending ad, if there is one, and announces both availabilities either way. When a
// display failure is followed by a hidden event, the first completes the task and the second finds
// nothing pending and only announces.
void ApplovinMaxAdProvider::AdWatchIsOverWithResult(AdWatchResult result) {
    if (currentlyShownAd) {
        // Cleared before completing: whoever waits may ask for the next ad at once.
        auto finished = std::move(*currentlyShownAd);
        currentlyShownAd.reset();
        finished.TrySetResult(result);
    }
    RaiseRewardedAvailability();
    RaiseInterstitialAvailability();
}

// Gives a still pending ad its Closed result before the slot is reused; replacing it without one
// would leave its waiter without an answer. The slot is shared, so a rewarded request also closes
// a pending interstitial.
void ApplovinMaxAdProvider::ClosePrevious(const char* message) {
    if (!currentlyShownAd) return;
    Engine::Log::Error(message);
    auto previous = std::move(*currentlyShownAd);
    currentlyShownAd.reset();
    previous.TrySetResult(AdWatchResult::Closed);
}

// The retry is delayed because an SDK that fails at once would otherwise be asked again in a tight
// loop.
void ApplovinMaxAdProvider::OnInterstitialLoadFailed() {
    RaiseInterstitialAvailability();
    ReloadLater(&ApplovinMaxAdProvider::LoadInterstitial);
}

// The next load is requested before the waiter hears the result, so it is already under way when
// the caller reacts.
void ApplovinMaxAdProvider::OnInterstitialDisplayFailed() {
    LoadInterstitial();
    AdWatchIsOverWithResult(AdWatchResult::Closed);
}

// Closed counts only if the ad is still pending; a result given earlier stands.
void ApplovinMaxAdProvider::OnInterstitialHidden() {
    LoadInterstitial();
    AdWatchIsOverWithResult(AdWatchResult::Closed);
}

// The waiter is answered first, so a throwing load cannot withhold the result.
void ApplovinMaxAdProvider::OnRewardedDisplayFailed() {
    AdWatchIsOverWithResult(AdWatchResult::Closed);
    LoadRewardedAd();
}

void ApplovinMaxAdProvider::OnRewardedHidden() {
    AdWatchIsOverWithResult(AdWatchResult::Closed);
    LoadRewardedAd();
}

// Usable() comes first, so the SDK is not queried with an ad unit id while the provider is
// unusable.
bool ApplovinMaxAdProvider::HasRewardedVideos() {
    return Usable() && MaxSdk->IsRewardedAdReady(rewardedAdUnitId_);
}

bool ApplovinMaxAdProvider::HasInterstitialVideos() {
    return Usable() && MaxSdk->IsInterstitialReady(interstitialAdUnitId_);
}

// The previous ad is closed before availability is checked, so even a request that ends as
// NotAvailable finishes it.
AsyncTools::Task<AdWatchResult> ApplovinMaxAdProvider::ShowInterstitialAd(Placement placement) {
    ClosePrevious("ShowAd called, but currently shown ad is supposedly not over yet. Closing previous.");
    if (!HasInterstitialVideos()) return AsyncTools::FromResult(AdWatchResult::NotAvailable);
    // Pending before the SDK is asked, so that an SDK that reports the outcome within the call
    // finds the ad to finish.
    currentlyShownAd.emplace();
    // Taken before the SDK call: a handler that runs within it empties currentlyShownAd, and
    // reading the optional afterwards would be invalid.
    auto task = currentlyShownAd->GetTask();
    // On a refusal the pending ad is dropped and the caller gets a finished NotAvailable task, not
    // one that no event would complete.
    if (!MaxSdk->ShowInterstitial(interstitialAdUnitId_, placement.value_or(""))) {
        currentlyShownAd.reset();
        return AsyncTools::FromResult(AdWatchResult::NotAvailable);
    }
    // Showing may use up the loaded ad, so listeners are told the new state.
    RaiseInterstitialAvailability();
    return task;
}

// Works on the same slot as ShowInterstitialAd; the rewarded handlers complete the task.
AsyncTools::Task<AdWatchResult> ApplovinMaxAdProvider::ShowRewardedAd(Placement placement) {
    ClosePrevious(
        "ShowRewardedAd called, but currently shown ad is supposedly not over yet. Closing previous.");
    if (!HasRewardedVideos()) return AsyncTools::FromResult(AdWatchResult::NotAvailable);
    currentlyShownAd.emplace();
    auto task = currentlyShownAd->GetTask();
    MaxSdk->ShowRewardedAd(rewardedAdUnitId_, placement.value_or(""));
    RaiseRewardedAvailability();
    return task;
}

void ApplovinMaxAdProvider::ShowBanner() {
    if (Usable()) MaxSdk->ShowBanner(bannerAdUnitId_);
}

void ApplovinMaxAdProvider::HideBanner() {
    if (Usable()) MaxSdk->HideBanner(bannerAdUnitId_);
}

}  // namespace Brisendo::Advertising
