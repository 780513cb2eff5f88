#pragma once

#include <AsyncTools/Task.h>
#include <Brisendo.Currencies/Amount.h>
#include <Brisendo.Currencies/Money.h>
#include <Brisendo.Saves/SaveRequested.h>
#include <Brisendo.Wallet/IWallet.h>
#include <Game.Proto.Shared/AdUpgradersProvider.h>
#include <Game.Proto.Shared/GameSignals.h>
#include <Game.Proto.Shared/IUpgradesCostProvider.h>
#include <Game.Proto.Shared/PlayerStats.h>
#include <Game.Proto.Shared/PlayerUpgrade.h>
#include <Inject/Injectable.h>

#include <memory>
#include <string>

namespace Game::Proto::Shared {

// Buys the next level of an upgrade: with coins when the wallet can pay for it, otherwise for a
// rewarded video watched to the end. Every level bought is announced on StatsUpgraded.
//
// A level given for a video asks for a save of its own: nothing was spent, so the wallet asks for
// none, and the level would be lost if the game ended before some other save. A level paid with
// coins is in the save the wallet asks for, made at the end of the frame.
//
// Made by the injection context (it lives in a shared pointer: purchases under way keep it alive);
// main thread only.
class PlayerUpgrader final : public Inject::IInjectable, public std::enable_shared_from_this<PlayerUpgrader> {
public:
    // Injected: PlayerStats, IWallet, IUpgradesCostProvider, StatsUpgraded, AdUpgradersProvider,
    // SaveRequested.
    void InjectFrom(Inject::InjectionBinder& binder) override;

    // Coins for the next level of the upgrade; a value that names no upgrade, or an upgrade at the
    // highest level a 32-bit number holds, costs infinitely many.
    Brisendo::Currencies::Money GetUpgradePriceOf(PlayerUpgrade upgrade) const;
    // Whether the upgrade exists and has a level above its current one.
    bool HasNextLevel(PlayerUpgrade upgrade) const;
    // Starts the purchase and returns at once; the task completes when it is over (at once for a
    // purchase with coins). A failure (the wallet's, the advertiser's, an upgrade that does not
    // exist, or has no level left) is the task's error and raises no level.
    AsyncTools::Task<void> Upgrade(PlayerUpgrade upgrade);
    // Raises the level, then dispatches StatsUpgraded with the new level and what was spent.
    void UpgradeStats(PlayerUpgrade upgrade, Brisendo::Currencies::Amount spent);

    // The transaction text of buying `level` of the upgrade: "UpgradeJump_3".
    static std::string TransactionInfo(PlayerUpgrade upgrade, int level);

private:
    static AsyncTools::Task<void> Purchase(std::shared_ptr<PlayerUpgrader> self, PlayerUpgrade upgrade);

    std::shared_ptr<PlayerStats> playerStats_;
    std::shared_ptr<Brisendo::Wallet::IWallet> wallet_;
    std::shared_ptr<IUpgradesCostProvider> upgradesCostProvider_;
    std::shared_ptr<StatsUpgraded> statsUpgraded_;
    std::shared_ptr<AdUpgradersProvider> adUpgradersProvider_;
    std::shared_ptr<Brisendo::Saves::SaveRequested> saveRequested_;
};

}  // namespace Game::Proto::Shared
