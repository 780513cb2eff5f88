#pragma once

#include <Brisendo.Currencies/MoneyFactory.h>
#include <Brisendo.Saves/SaveableComponent.h>
#include <Brisendo.Wallet/IAccountFactory.h>
#include <Brisendo.Wallet/IWallet.h>
#include <Brisendo.Wallet/WalletConfig.h>
#include <Brisendo.Wallet/WalletSaveData.h>

#include <memory>
#include <string>
#include <vector>

namespace Brisendo::Wallet {

// The wallet service, saved under "Wallet". Accounts are kept in the order they were opened, which
// is also the order of the saved record. Main thread only.
//
// Every currency handed to it must be the registered single instance (MoneyFactory): any other
// object, even one of a registered class, is the registry's error and changes nothing. Accounts
// are found by the currency's name, which the wallet keeps itself.
class Wallet : public IWallet, public Saves::SaveableComponent<WalletSaveData> {
public:
    std::shared_ptr<IAccountFactory> AccountFactory;
    std::shared_ptr<WalletConfig> Config;
    std::shared_ptr<Currencies::MoneyFactory> MoneyFactory;

    void InjectFrom(Inject::InjectionBinder& binder) override;

    Currencies::Amount GetAmountOf(const Currencies::ICurrencyType& type) const override;
    std::shared_ptr<Account> GetAccount(const Currencies::ICurrencyType& currency) const override;
    // A negative or non-finite amount is std::invalid_argument and opens no account.
    void Add(const Currencies::Money& money, const std::string& info) override;
    // False for money without a currency and for an amount that Spend would refuse.
    bool CanSpend(const Currencies::Money& money) const override;
    // A negative or non-finite amount is std::invalid_argument and opens no account.
    void Spend(const Currencies::Money& money, const std::string& info) override;
    bool WasInitialized() const override { return wasInitialized_; }

    // One account per configured starting balance, in the configuration's order; none when the
    // configuration has no "wallet_defaults". A currency this build does not know is logged and
    // skipped.
    WalletSaveData PrepareInitialSave() override;
    // Announces every account's balance as an initialization.
    void OnPostLoad(Saves::Duration timeSinceSave, Saves::DateTime utcNow) override;
    std::shared_ptr<WalletSaveData> Serialize() override;
    // Replaces the accounts by the saved ones. Records without a currency name are skipped; a later
    // record of a currency replaces an earlier one in its place. A balance or spent total that is
    // not a finite number, or is negative, is read as 0 (and logged).
    //
    // A record of a currency this build does not know (most likely written by a newer one) is
    // logged and kept as it is: it takes no part in play and is written back unchanged, in its
    // place, by every later save, so that the newer build finds it again.
    void Deserialize(const WalletSaveData& save, Saves::DateTime lastSaveTime) override;

private:
    // A live account, or (with no account) the record of a currency this build does not know.
    struct Entry {
        std::string currency;
        std::shared_ptr<Account> account;
        AccountSaveModel kept;
    };

    const Currencies::MoneyFactory& Registry() const;
    std::shared_ptr<Account> Find(const Currencies::ICurrencyType& currency) const;
    std::shared_ptr<Account> FindOrOpen(const Currencies::ICurrencyType& currency);
    static void Store(std::vector<Entry>& entries, Entry entry);

    std::vector<Entry> accounts_;
    bool wasInitialized_ = false;
};

}  // namespace Brisendo::Wallet
