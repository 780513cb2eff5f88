#pragma once

#include <AsyncTools/Task.h>
#include <AsyncTools/TaskCompletionSource.h>
#include <Brisendo.Advertising/AdInterfaces.h>
#include <Game.Proto.Shared/PlayerUpgrade.h>
#include <Inject/Injectable.h>
#include <Inject/Signal.h>
#include <Inject/Subscription.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Game::Proto::Shared {

// The free-with-a-video path of the upgrades, over the advertiser: each upgrade is its own rewarded
// placement ("Jump", "Speed", "Helmet", "Multiplier"), and the rewarded availability is relayed to
// the buttons that offer it.
//
// Ad requests are served one at a time: a request made while another is on screen waits for it to
// end, then checks the availability again. The marker of the request in progress is completed
// however the ad ends (also when the advertiser fails), so a failed ad never holds the later ones.
// Made by the injection context; main thread only.
class AdUpgradersProvider final : public Inject::IInjectable {
public:
    using AvailabilityListener = std::function<void(bool)>;

    std::shared_ptr<Brisendo::Advertising::IAdvertiser> Advertiser;

    // Injected: the advertiser.
    void InjectFrom(Inject::InjectionBinder& binder) override;
    void PostConstruct() override { Prepare(); }
    // Relays the advertiser's rewarded availability changes to the listeners. Later calls do nothing.
    void Prepare();

    // The listener hears every change until the subscription goes (or is handed back to
    // RemoveAvailabilityChanged). A listener that throws is logged; the others still hear it.
    [[nodiscard]] Inject::Subscription AddAvailabilityChanged(AvailabilityListener listener);
    void RemoveAvailabilityChanged(Inject::Subscription& subscription) { subscription.Reset(); }

    // The upgrade's name, which is its ad placement; a value that names no upgrade gives its number.
    static std::string PlacementFor(PlayerUpgrade upgrade);
    // A rewarded video is ready for the upgrade's placement and the placement is not capped.
    bool CanUpgradeForAd(PlayerUpgrade upgrade) const;
    // True when the player watched a rewarded video for the upgrade to the end; false when none was
    // ready or it was closed early. An advertiser that fails makes the task fail with its error.
    AsyncTools::Task<bool> TryBuyWithAd(PlayerUpgrade upgrade);

    // Whether an ad request is on screen now.
    bool IsShowingAd() const { return requests_->IsShowingAd(); }

private:
    class Availability : public Inject::Signal<bool> {};
    // Shared with the requests under way, which may end after the provider is gone.
    struct Requests {
        // The marker of the ad request in progress; none before the first request.
        std::optional<AsyncTools::TaskCompletionSource<>> tcs;
        bool IsShowingAd() const { return tcs.has_value() && !tcs->GetTask().IsCompleted(); }
    };
    static AsyncTools::Task<bool> ServeInTurn(std::shared_ptr<Requests> requests,
                                              std::shared_ptr<Brisendo::Advertising::IAdvertiser> advertiser,
                                              PlayerUpgrade upgrade);

    Availability onAvailabilityChanged;
    std::shared_ptr<Requests> requests_ = std::make_shared<Requests>();
    Inject::Subscription advertiserAvailability_;
};

}  // namespace Game::Proto::Shared
