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
class Account : public virtual Inject::IInjectable {
public:
    Account(const Currencies::ICurrencyType& currency, Currencies::Amount amount, Currencies::Amount spent);

    std::shared_ptr<Wallet::AccountValueChanged> AccountValueChanged;

    void InjectFrom(Inject::InjectionBinder& binder) override;

    const Currencies::ICurrencyType& Currency() const { return *currency_; }
    Currencies::Amount Amount() const { return amount_; }
    Currencies::Amount Spent() const { return spent_; }

    // Adds the money (no sign check) and announces the receipt. Money of another currency is an
    // error and changes nothing.
    void Add(const Currencies::Money& currency, const std::string& info);
    // Takes the money off the balance, adds it to Spent and announces the spending. Affordability is
    // the wallet's check; money of another currency is an error and changes nothing.
    void Spend(const Currencies::Money& currency, const std::string& info);
    // Announces the current state as an initialization (no transaction).
    void Refresh();
    AccountSaveModel ToSave() const;

private:
    Wallet::AccountValueChanged& Signal() const;

    const Currencies::ICurrencyType* currency_;
    Currencies::Amount amount_;
    Currencies::Amount spent_;
};

}  // namespace Brisendo::Wallet
