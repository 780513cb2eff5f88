/*
 * Finds out whether a rewarded video can pay for a player upgrade, shows that video, and passes
 * availability changes on to listeners. Injection comes first, since Prepare and the video calls
 * use Advertiser; the advertiser's changes reach listeners only after Prepare has subscribed.
 * Purchases from one provider share a Requests object, which makes their videos run one at a time.
 */
#include <Brisendo.Advertising/AdWatchResult.h>
#include <Game.Proto.Shared/AdUpgradersProvider.h>
#include <Inject/InjectionBinder.h>

#include <exception>
#include <utility>

namespace Game::Proto::Shared {

using Brisendo::Advertising::AdWatchResult;

void AdUpgradersProvider::InjectFrom(Inject::InjectionBinder& binder) {
    Advertiser = binder.GetInstance<Brisendo::Advertising::IAdvertiser>();
}

void AdUpgradersProvider::Prepare() {
    if (advertiserAvailability_.active()) return;
    advertiserAvailability_ = Advertiser->RewardedAdAvailabilityChanged().Subscribe(
        [this](bool available) { onAvailabilityChanged.Dispatch(available); });
}

Inject::Subscription AdUpgradersProvider::AddAvailabilityChanged(AvailabilityListener listener) {
    return onAvailabilityChanged.Subscribe(std::move(listener));
}

std::string AdUpgradersProvider::PlacementFor(PlayerUpgrade upgrade) {
    switch (upgrade) {
        case PlayerUpgrade::Jump:
            return "Jump";
        case PlayerUpgrade::Speed:
            return "Speed";
        case PlayerUpgrade::Helmet:
            return "Helmet";
        case PlayerUpgrade::Multiplier:
            return "Multiplier";
    }
    return std::to_string(static_cast<int>(upgrade));
}

bool AdUpgradersProvider::CanUpgradeForAd(PlayerUpgrade upgrade) const {
    return Advertiser->HasRewardedVideoAndNotCapped(PlacementFor(upgrade));
}

AsyncTools::Task<bool> AdUpgradersProvider::TryBuyWithAd(PlayerUpgrade upgrade) {
    return ServeInTurn(requests_, Advertiser, upgrade);
}

// Takes both shared pointers by value, so the suspended coroutine keeps them alive and needs
// nothing from the provider itself.
AsyncTools::Task<bool> AdUpgradersProvider::ServeInTurn(
    std::shared_ptr<Requests> requests, std::shared_ptr<Brisendo::Advertising::IAdvertiser> advertiser,
    PlayerUpgrade upgrade) {
    const std::string placement = PlacementFor(upgrade);
    // Several requests may be waiting for the same one; each checks again when it ends, and the
    // first to go on puts up a new marker that the others then wait for.
    while (requests->IsShowingAd()) co_await requests->tcs->GetTask();
    // Checked after the wait, because the video that just ended may have changed what is
    // available.
    if (!advertiser->HasRewardedVideoAndNotCapped(placement)) co_return false;

    AsyncTools::TaskCompletionSource<> marker;
    // Nothing suspends between the last IsShowingAd check and this line, so of several resumed
    // requests the first claims the turn.
    requests->tcs = marker;
    AdWatchResult result = AdWatchResult::Closed;
    std::exception_ptr failure;
    try {
        result = co_await advertiser->ShowRewardedAd(placement);
    } catch (...) {
        failure = std::current_exception();
    }
    // Reached on success and failure alike; rethrowing before it would leave the waiting requests
    // suspended.
    marker.TrySetResult();
    if (failure) std::rethrow_exception(failure);
    co_return result == AdWatchResult::Watched;
}

}  // namespace Game::Proto::Shared
