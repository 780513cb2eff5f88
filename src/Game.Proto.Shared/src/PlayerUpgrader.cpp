/*
 * Sells upgrades one level at a time. A purchase first checks that the upgrade exists and has a
 * level left, then looks up its price. If the wallet can cover it, coins are spent; otherwise the
 * player is offered an ad in place of payment. Both routes end in UpgradeStats, which raises the
 * level and then announces it with the amount spent.
 */
#include <Brisendo.Currencies/Coins.h>
#include <Brisendo.Utils/TextFormat.h>
#include <Game.Proto.Shared/PlayerUpgrader.h>
#include <Inject/InjectionBinder.h>

#include <limits>
#include <stdexcept>
#include <string>

namespace Game::Proto::Shared {

using Brisendo::Currencies::Amount;
using Brisendo::Currencies::Money;

namespace {

// The enum value doubles as an index into the player stats, so a number cast from elsewhere, such
// as -1 or UpgradeCount itself, has to be turned away before any lookup.
bool IsUpgrade(PlayerUpgrade upgrade) {
    const auto number = static_cast<int>(upgrade);
    return number >= 0 && number < PlayerStats::UpgradeCount;
}

}  // namespace

void PlayerUpgrader::InjectFrom(Inject::InjectionBinder& binder) {
    playerStats_ = binder.GetInstance<PlayerStats>();
    wallet_ = binder.GetInstance<Brisendo::Wallet::IWallet>();
    upgradesCostProvider_ = binder.GetInstance<IUpgradesCostProvider>();
    statsUpgraded_ = binder.GetInstance<StatsUpgraded>();
    adUpgradersProvider_ = binder.GetInstance<AdUpgradersProvider>();
    saveRequested_ = binder.GetInstance<Brisendo::Saves::SaveRequested>();
}

// The price and the transaction both use level + 1, so the largest 32-bit level counts as the top:
// one more would overflow. The check of the upgrade stands first because the lookup needs a valid
// index.
bool PlayerUpgrader::HasNextLevel(PlayerUpgrade upgrade) const {
    return IsUpgrade(upgrade) && playerStats_->GetLevelByIndex(static_cast<int>(upgrade)) <
                                     std::numeric_limits<std::int32_t>::max();
}

Money PlayerUpgrader::GetUpgradePriceOf(PlayerUpgrade upgrade) const {
    const auto& coins = Brisendo::Currencies::Coins::Instance();
    // Infinity stands for "not for sale", so a caller that only wants to show a price gets a value
    // instead of an exception.
    if (!HasNextLevel(upgrade)) return Money(coins, std::numeric_limits<double>::infinity());
    // The tier is the level being bought, not the one held: at level 3 the price asked for is that
    // of tier 4.
    const int tier = playerStats_->GetLevelByIndex(static_cast<int>(upgrade)) + 1;
    switch (upgrade) {
        case PlayerUpgrade::Jump:
            return Money(coins, upgradesCostProvider_->GetJumpUpgradePrice(tier));
        case PlayerUpgrade::Speed:
            return Money(coins, upgradesCostProvider_->GetSpeedUpgradePrice(tier));
        case PlayerUpgrade::Helmet:
            return Money(coins, upgradesCostProvider_->GetProtectionUpgradePrice(tier));
        case PlayerUpgrade::Multiplier:
            return Money(coins, upgradesCostProvider_->GetPriceMultiplierUpgradePrice(tier));
    }
    return Money(coins, std::numeric_limits<double>::infinity());
}

std::string PlayerUpgrader::TransactionInfo(PlayerUpgrade upgrade, int level) {
    return Brisendo::Utils::FormatText("Upgrade{0}_{1}",
                                       {AdUpgradersProvider::PlacementFor(upgrade), std::to_string(level)});
}

// The shared pointer keeps this object alive while the purchase is suspended on an ad. The object
// must therefore be owned by a shared_ptr, or shared_from_this throws.
AsyncTools::Task<void> PlayerUpgrader::Upgrade(PlayerUpgrade upgrade) {
    return Purchase(shared_from_this(), upgrade);
}

AsyncTools::Task<void> PlayerUpgrader::Purchase(std::shared_ptr<PlayerUpgrader> self, PlayerUpgrade upgrade) {
    // An upgrade that does not exist would take the player's coins or video for no level.
    if (!IsUpgrade(upgrade))
        throw std::invalid_argument("There is no upgrade " + std::to_string(static_cast<int>(upgrade)));
    // Nor would one at its top level, which stays where it is.
    if (!self->HasNextLevel(upgrade))
        throw std::invalid_argument(AdUpgradersProvider::PlacementFor(upgrade) + " has no level left to buy");
    const Money price = self->GetUpgradePriceOf(upgrade);
    if (self->wallet_->CanSpend(price)) {
        // Worked out before UpgradeStats raises the level, so the transaction names the level
        // being bought: from level 3 its text ends in "_4".
        const int level = self->playerStats_->GetLevelByIndex(static_cast<int>(upgrade)) + 1;
        self->wallet_->Spend(price, TransactionInfo(upgrade, level));
        self->UpgradeStats(upgrade, price.Amount());
        co_return;
    }
    if (!co_await self->adUpgradersProvider_->TryBuyWithAd(upgrade)) co_return;
    // A spent amount of 0 tells the listeners that no coins were paid for this level.
    self->UpgradeStats(upgrade, Amount(0));
    self->saveRequested_->Dispatch();
}

void PlayerUpgrader::UpgradeStats(PlayerUpgrade upgrade, Amount spent) {
    playerStats_->Upgrade(static_cast<int>(upgrade));
    // The level is read again after the upgrade, so listeners receive the new one.
    statsUpgraded_->Dispatch(upgrade, playerStats_->GetLevelByIndex(static_cast<int>(upgrade)), spent);
}

}  // namespace Game::Proto::Shared
