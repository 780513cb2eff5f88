#pragma once

#include <Brisendo.Currencies/MoneyFactory.h>
#include <Brisendo.Saves/SaveableComponent.h>
#include <Brisendo.Wallet/IAccountFactory.h>
#include <Brisendo.Wallet/IWallet.h>
#include <Brisendo.Wallet/WalletConfig.h>
#include <Brisendo.Wallet/WalletSaveData.h>

#include <memory>
#include <utility>
#include <vector>

namespace Brisendo::Wallet {

// The wallet service, saved under "Wallet". Accounts are kept in the order they were opened, which
// is also the order of the saved record. Main thread only.
class Wallet : public IWallet, public Saves::SaveableComponent<WalletSaveData> {
public:
    std::shared_ptr<IAccountFactory> AccountFactory;
    std::shared_ptr<WalletConfig> Config;
    std::shared_ptr<Currencies::MoneyFactory> MoneyFactory;

    void InjectFrom(Inject::InjectionBinder& binder) override;

    Currencies::Amount GetAmountOf(const Currencies::ICurrencyType& type) const override;
    std::shared_ptr<Account> GetAccount(const Currencies::ICurrencyType& currency) const override;
    void Add(const Currencies::Money& money, const std::string& info) override;
    bool CanSpend(const Currencies::Money& money) const override;
    void Spend(const Currencies::Money& money, const std::string& info) override;
    bool WasInitialized() const override { return wasInitialized_; }

    // One account per configured starting balance, in the configuration's order; none when the
    // configuration has no "wallet_defaults".
    WalletSaveData PrepareInitialSave() override;
    // Announces every account's balance as an initialization.
    void OnPostLoad(Saves::Duration timeSinceSave, Saves::DateTime utcNow) override;
    std::shared_ptr<WalletSaveData> Serialize() override;
    // Replaces the accounts by the saved ones. Records without a currency name are skipped; a later
    // record of a currency replaces an earlier one in its place. An unknown currency name stops
    // the reading at that record with the registry's not-found error.
    void Deserialize(const WalletSaveData& save, Saves::DateTime lastSaveTime) override;

private:
    using Entry = std::pair<const Currencies::ICurrencyType*, std::shared_ptr<Account>>;

    Account* Find(const Currencies::ICurrencyType& currency) const;
    Account& FindOrOpen(const Currencies::ICurrencyType& currency);
    void Store(std::shared_ptr<Account> account);

    std::vector<Entry> accounts_;
    bool wasInitialized_ = false;
};

}  // namespace Brisendo::Wallet
