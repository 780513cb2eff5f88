#pragma once

#include <Brisendo.Currencies/Amount.h>
#include <Brisendo.Currencies/ICurrencyType.h>
#include <Brisendo.Currencies/Money.h>
#include <Brisendo.Wallet/AccountSaveModel.h>
#include <Brisendo.Wallet/AccountValueChanged.h>
#include <Inject/Injectable.h>
#include <Inject/InjectionBinder.h>

#include <memory>
#include <string>

namespace Brisendo::Wallet {

// One currency's balance and the total ever spent from it. Made only by an IAccountFactory, which
// injects the shared change signal; every change is announced on it.
//
// The currency is a registered single instance (the factory checks it): those live for the whole
// run, so the account may refer to it. Balance and spent total are always finite numbers.
class Account : public virtual Inject::IInjectable {
public:
    // A non-finite amount or spent total is std::invalid_argument.
    Account(const Currencies::ICurrencyType& currency, Currencies::Amount amount, Currencies::Amount spent);

    std::shared_ptr<Wallet::AccountValueChanged> AccountValueChanged;

    void InjectFrom(Inject::InjectionBinder& binder) override;

    const Currencies::ICurrencyType& Currency() const { return *currency_; }
    Currencies::Amount Amount() const { return amount_; }
    Currencies::Amount Spent() const { return spent_; }

    // Adds the money and announces the receipt. Money of another currency, an amount that is
    // negative or not finite, or a balance that would no longer be finite is an error and changes
    // nothing. Zero is a receipt like any other.
    void Add(const Currencies::Money& currency, const std::string& info);
    // Takes the money off the balance, adds it to Spent and announces the spending. Affordability is
    // the wallet's check; money of another currency or an amount that is negative or not finite is
    // an error and changes nothing.
    void Spend(const Currencies::Money& currency, const std::string& info);
    // Announces the current state as an initialization (no transaction).
    void Refresh();
    AccountSaveModel ToSave() const;

private:
    Wallet::AccountValueChanged& Signal() const;
    void Announce(Wallet::AccountValueChanged& changed, const AccountChangedArgs& args) const;

    const Currencies::ICurrencyType* currency_;
    Currencies::Amount amount_;
    Currencies::Amount spent_;
};

}  // namespace Brisendo::Wallet
