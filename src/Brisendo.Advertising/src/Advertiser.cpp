#include <Brisendo.Advertising/Advertiser.h>
#include <Brisendo.Advertising/NeverAvailableAdProvider.h>
#include <Engine/Guard.h>
#include <Engine/Log.h>

#include <exception>
#include <memory>
#include <utility>

#include "AdMute.h"

namespace Brisendo::Advertising {

namespace {

// The placement to report and to pass on: the caller's, or the generic one when it gave none.
std::string PlacementOrGeneric(const Placement& placement, const char* generic) {
    if (placement && !placement->empty()) return *placement;
    Engine::Log::Error("Placement was not set, using generic");
    return generic;
}

// Completes the routine's wait when the ad is over, however it ends: with a result, with a failure
// (logged here, since nobody else sees it), or by being dropped (this frame is destroyed then).
AsyncTools::Task<void> CompleteWhenOver(AsyncTools::Task<AdWatchResult> ad, WaitForAdComplete wait) {
    struct CompleteOnExit {
        WaitForAdComplete wait;
        ~CompleteOnExit() { wait.Complete(); }
    } complete{std::move(wait)};
    std::exception_ptr failure;
    try {
        co_await ad;
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) Engine::Log::ExceptionIn("Advertiser", "WatchAd", failure);
}

// The wait for the provider's answer. It holds neither the advertiser nor the provider: the provider
// keeps the pending ad, so a frame that held them would keep both alive for ever. A failed answer
// passes to the caller after the sound is given back, without a watched signal; an answer that
// can never come destroys this frame, and the mute with it gives the sound back.
template <class WatchedSignal>
AsyncTools::Task<AdWatchResult> AwaitProvider(AsyncTools::Task<AdWatchResult> shown,
                                              std::unique_ptr<AdMute> mute,
                                              std::shared_ptr<WatchedSignal> watched, std::string placement) {
    const AdWatchResult result = co_await shown;
    mute->End();
    watched->Dispatch(result, placement);
    co_return result;
}

}  // namespace

void Advertiser::InjectFrom(Inject::InjectionBinder& binder) {
    AdDisabler = binder.GetInstance<IAdDisabler>();
    BindNeverAvailableProviderIfNone(binder.root());
    AdProvider = binder.GetInstance<IAdProvider>();
    Coroutiner = binder.GetInstance<Core::ICoroutineProvider>();
    Sounds.Fill(binder);
    RewardedAdRequested = binder.GetInstance<Advertising::RewardedAdRequested>();
    RewardedAdStarted = binder.GetInstance<Advertising::RewardedAdStarted>();
    RewardedAdWatched = binder.GetInstance<Advertising::RewardedAdWatched>();
    InterstitialAdRequested = binder.GetInstance<Advertising::InterstitialAdRequested>();
    InterstitialAdStarted = binder.GetInstance<Advertising::InterstitialAdStarted>();
    InterstitialAdWatched = binder.GetInstance<Advertising::InterstitialAdWatched>();
}

void Advertiser::Initialize() {
    if (initialized_) return;
    initialized_ = true;
    // The provider is outside code: one that cannot start leaves the game without ads, not without
    // its start-up.
    Engine::Guarded("Advertiser", "Start of the ad provider", [&] { AdProvider->Start(); });
    providerRewarded_ = AdProvider->RewardedAdAvailabilityChanged().Subscribe(
        [this](bool available) { OnRewardedVideoAvailabilityChanged(available); });
    providerInterstitial_ = AdProvider->InterstitialAdAvailabilityChanged().Subscribe(
        [this](bool available) { interstitialAvailability_.Dispatch(available); });
    Coroutiner->StartCoroutine(CheckAvailability(weak_from_this()));
}

void Advertiser::OnRewardedVideoAvailabilityChanged(bool available) {
    rewardedAvailability_.Dispatch(available);
}

Engine::Routine Advertiser::CheckAvailability(std::weak_ptr<Advertiser> advertiser) {
    bool remembered = false;
    if (auto self = advertiser.lock()) {
        Engine::Guarded("Advertiser", "availability check", [&] { remembered = self->HasRewardedVideos(); });
    }
    while (true) {
        {
            // Held for one pass only: the routine must not keep the advertiser alive.
            auto self = advertiser.lock();
            if (!self) co_return;
            // One failing pass (the provider throws) is logged; the checks go on.
            Engine::Guarded("Advertiser", "availability check", [&] { self->Check(remembered); });
        }
        co_await Engine::WaitForSeconds(1.f);
    }
}

void Advertiser::Check(bool& remembered) {
    const bool available = HasRewardedVideos();
    if (available != remembered) {
        remembered = available;
        rewardedAvailability_.Dispatch(available);
    }
    if (AdDisabler->ShouldDisableAds()) HideBanner();
}

void Advertiser::ShowBanner() {
    if (!AdDisabler->ShouldDisableAds()) AdProvider->ShowBanner();
}

AsyncTools::Task<AdWatchResult> Advertiser::ShowRewardedAd(Placement placement) {
    const std::string used = PlacementOrGeneric(placement, "GenericRewarded");
    try {
        RewardedAdRequested->Dispatch(HasRewardedVideos(), used);
        auto mute = std::make_unique<AdMute>(Sounds);
        auto shown = AdProvider->ShowRewardedAd(used);
        RewardedAdStarted->Dispatch(used);
        return AwaitProvider(std::move(shown), std::move(mute), RewardedAdWatched, used);
    } catch (...) {
        return AsyncTools::FromException<AdWatchResult>(std::current_exception());
    }
}

AsyncTools::Task<AdWatchResult> Advertiser::ShowInterstitialAd(Placement placement) {
    if (AdDisabler->ShouldDisableAds()) return AsyncTools::FromResult(AdWatchResult::Disabled);
    const std::string used = PlacementOrGeneric(placement, "GenericInt");
    try {
        InterstitialAdRequested->Dispatch(HasInterstitialVideos(), used);
        auto mute = std::make_unique<AdMute>(Sounds);
        auto shown = AdProvider->ShowInterstitialAd(used);
        InterstitialAdStarted->Dispatch(used);
        return AwaitProvider(std::move(shown), std::move(mute), InterstitialAdWatched, used);
    } catch (...) {
        return AsyncTools::FromException<AdWatchResult>(std::current_exception());
    }
}

WaitForAdComplete Advertiser::WatchAd(Placement placement) {
    WaitForAdComplete wait;
    CompleteWhenOver(ShowInterstitialAd(std::move(placement)), wait);
    return wait;
}

}  // namespace Brisendo::Advertising
