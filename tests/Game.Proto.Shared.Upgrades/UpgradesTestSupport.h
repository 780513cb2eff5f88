/*
 * Wires the upgrade services to a real wallet, real price curves and real saves, and puts a
 * scripted advertiser in place of the ad SDK. UpgradesWorld binds them in one container, publishes
 * it through Inject::Context, sets the prices and then subscribes to the signals. A test acts
 * through upgrader(), ads() or the wallet, ends ads by hand through ScriptedAdvertiser, and reads
 * the outcome from the recorded levels, transactions and save requests. Forget clears those
 * records, so that setup does not show up in what a test checks.
 */
#pragma once

#include <AsyncTools/TaskCompletionSource.h>
#include <Brisendo.Advertising/AdInterfaces.h>
#include <Brisendo.Configs/ConfigurableProvider.h>
#include <Brisendo.Currencies/Coins.h>
#include <Brisendo.Currencies/Money.h>
#include <Brisendo.Saves/SaveRequested.h>
#include <Brisendo.Saves/SaveablesRegistry.h>
#include <Brisendo.Saves/Saver.h>
#include <Brisendo.Wallet/AccountValueChanged.h>
#include <Brisendo.Wallet/IWallet.h>
#include <Brisendo.Wallet/WalletInstaller.h>
#include <Engine/Runtime.h>
#include <Game.Proto.Shared/AdUpgradersProvider.h>
#include <Game.Proto.Shared/GameSignals.h>
#include <Game.Proto.Shared/PlayerStats.h>
#include <Game.Proto.Shared/PlayerUpgrader.h>
#include <Game.Proto.Shared/ProtoConfig.h>
#include <Game.Proto.Shared/UpgradeCostProvider.h>
#include <Inject/CommandBinder.h>
#include <Inject/Context.h>
#include <Inject/InjectionBinder.h>
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

namespace UpgradesTests {

using namespace Game::Proto::Shared;
using Brisendo::Advertising::AdWatchResult;
using Brisendo::Advertising::Placement;
using Brisendo::Currencies::Amount;
using Brisendo::Currencies::Coins;
using Brisendo::Currencies::Money;

// An advertiser whose rewarded videos are as ready as the test says. Every ad stays on screen
// until the test ends it, unless `answerAtOnce` holds an outcome.
struct ScriptedAdvertiser final : Brisendo::Advertising::IAdvertiser {
    bool rewardedReady = false;
    std::optional<AdWatchResult> answerAtOnce;
    bool failsToShow = false;
    std::vector<std::string> shown;  // the placements, in request order
    // One unfinished task per ad, oldest at the front. End and Fail need at least one entry, since
    // front() on an empty deque is undefined.
    std::deque<AsyncTools::TaskCompletionSource<AdWatchResult>> onScreen;

    void Initialize() override {}
    bool HasRewardedVideos() override { return rewardedReady; }
    bool HasInterstitialVideos() override { return false; }
    bool HasRewardedVideoAndNotCapped(const Placement&) override { return rewardedReady; }
    bool HasInterstitialAndNotCapped(const Placement&) override { return false; }
    Brisendo::Advertising::AdAvailabilityChanged& RewardedAdAvailabilityChanged() override {
        return rewarded;
    }
    Brisendo::Advertising::AdAvailabilityChanged& InterstitialAdAvailabilityChanged() override {
        return interstitial;
    }
    AsyncTools::Task<AdWatchResult> ShowInterstitialAd(Placement) override {
        throw std::logic_error("the upgrades play no interstitials");
    }
    AsyncTools::Task<AdWatchResult> ShowRewardedAd(Placement placement) override {
        // Noted before the failure check, so a request that throws is still recorded.
        shown.push_back(placement.value_or("<none>"));
        // Thrown from the call itself, so the caller gets no task; Fail breaks an ad later,
        // through its task.
        if (failsToShow) throw std::runtime_error("the ad SDK is gone");
        auto& source = onScreen.emplace_back();
        // Taken before End can run, because End moves the source out of the deque and leaves this
        // reference dangling.
        auto task = source.GetTask();
        // End finishes the oldest ad, so the instant answer belongs to this request only when no
        // other ad is on screen.
        if (answerAtOnce) End(*answerAtOnce);
        return task;
    }
    void ShowBanner() override {}
    void HideBanner() override {}

    // The oldest ad on screen ends with `result`.
    void End(AdWatchResult result) {
        // The ad leaves the deque before its task completes, so code that runs on completion and
        // shows another ad finds this one already gone.
        auto source = std::move(onScreen.front());
        onScreen.pop_front();
        source.SetResult(result);
    }
    void Fail() {
        auto source = std::move(onScreen.front());
        onScreen.pop_front();
        source.SetException(std::make_exception_ptr(std::runtime_error("the ad broke while showing")));
    }

    Brisendo::Advertising::AdAvailabilityChanged rewarded, interstitial;
};

// The upgrade services over the real wallet and price curves, with the save request, the level
// announcements and the account changes recorded. Each upgrade's curve costs a different amount per
// level (Jump 10, Speed 20, Helmet 30, Multiplier 40), so a price from the wrong curve shows.
struct UpgradesWorld {
    UpgradesWorld() {
        binder.Bind<Brisendo::Saves::SaveRequested>().ToSingleton();
        binder.Bind<Brisendo::Saves::ISaveablesRegistry>()
            .To<Brisendo::Saves::SaveablesRegistry>()
            .ToSingleton();
        binder.Bind<Brisendo::Saves::ISaver>().To<Brisendo::Saves::Saver>().ToSingleton();
        binder.Bind<Brisendo::Configs::IConfigurableProvider>()
            .To<Brisendo::Configs::ConfigurableProvider>()
            .ToSingleton();
        // Supplies the wallet's own bindings, which the lookups of IWallet and AccountValueChanged
        // below depend on.
        Brisendo::Wallet::WalletInstaller().ContextInstaller()->ExecuteAfterBind(binder, commands);
        binder.Bind<ProtoConfig>().ToValue(config);
        binder.Bind<PlayerStats>().ToValue(stats);
        binder.Bind<IUpgradesCostProvider>().To<UpgradeCostProvider>().ToSingleton();
        binder.Bind<StatsUpgraded>().ToSingleton();
        binder.Bind<Brisendo::Advertising::IAdvertiser>().ToValue(advertiser);
        binder.Bind<PlayerUpgrader>().ToSingleton();
        binder.Bind<AdUpgradersProvider>().ToSingleton();
        Inject::Context::Publish(binder);

        // Prices run 10, 20, 30, 40 in list order; Protection is the curve behind the Helmet price
        // of 30.
        float perLevel = 10.f;
        for (auto* curve : {&config->UpgradesPrice.Jump, &config->UpgradesPrice.Speed,
                            &config->UpgradesPrice.Protection, &config->UpgradesPrice.Multiplier}) {
            curve->PricePerLevel = perLevel;
            curve->Multiplier = 1.f;
            curve->LevelToRisePrice = 1000;
            perLevel += 10.f;
        }

        // StatsUpgraded is bound as a singleton, so this handler hears the same signal object that
        // the services receive.
        upgraded = binder.GetInstance<StatsUpgraded>()->Subscribe(
            [this](PlayerUpgrade upgrade, std::int32_t level, Amount spent) {
                levelsBought.emplace_back(upgrade, level, spent.Value());
            });
        saves = binder.GetInstance<Brisendo::Saves::SaveRequested>()->Subscribe([this] { ++saveRequests; });
        changes = binder.GetInstance<Brisendo::Wallet::AccountValueChanged>()->Subscribe(
            [this](const Brisendo::Wallet::AccountChangedArgs& args) {
                // Changes that carry no transaction info are left out of the record.
                if (args.TransactionInfo)
                    transactions.emplace_back(args.TransactionInfo->Info(), args.Delta.Value());
            });
    }
    // The handlers capture this, so a copy's subscriptions would still write into the original.
    UpgradesWorld(const UpgradesWorld&) = delete;
    UpgradesWorld& operator=(const UpgradesWorld&) = delete;
    // Clears the context before the members go, so it does not outlive the binder it was given.
    virtual ~UpgradesWorld() { Inject::Context::Clear(); }

    std::shared_ptr<PlayerUpgrader> upgrader() { return binder.GetInstance<PlayerUpgrader>(); }
    std::shared_ptr<AdUpgradersProvider> ads() { return binder.GetInstance<AdUpgradersProvider>(); }
    std::shared_ptr<Brisendo::Wallet::IWallet> wallet() {
        return binder.GetInstance<Brisendo::Wallet::IWallet>();
    }
    double coins() { return wallet()->GetAmountOf(Coins::Instance()).Value(); }
    // Goes through the real wallet, so the signals it raises reach the records too; call Forget
    // afterwards to start from empty ones.
    void GiveCoins(double amount) { wallet()->Add(Money(Coins::Instance(), amount), "test"); }
    // Relies on the enum's numeric values matching the indices PlayerStats uses.
    std::int32_t Level(PlayerUpgrade upgrade) { return stats->GetLevelByIndex(static_cast<int>(upgrade)); }
    // Only the records are reset: coins, levels and the advertiser's list of shown placements
    // stay.
    void Forget() {
        levelsBought.clear();
        transactions.clear();
        saveRequests = 0;
    }

    Engine::Runtime runtime;
    Inject::InjectionBinder binder;
    // Built from binder, so it has to be declared after it.
    Inject::CommandBinder commands{binder};
    std::shared_ptr<ProtoConfig> config = std::make_shared<ProtoConfig>();
    std::shared_ptr<PlayerStats> stats = std::make_shared<PlayerStats>();
    std::shared_ptr<ScriptedAdvertiser> advertiser = std::make_shared<ScriptedAdvertiser>();

    std::vector<std::tuple<PlayerUpgrade, std::int32_t, double>> levelsBought;
    std::vector<std::pair<std::string, double>> transactions;  // info, delta
    int saveRequests = 0;

private:
    // Declared last and so destroyed first, while the records the handlers write to still exist.
    Inject::Subscription upgraded, saves, changes;
};

}  // namespace UpgradesTests
