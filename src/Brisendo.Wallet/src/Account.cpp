/*
 * Holds the balance and the running spent total of one currency and announces each change of them.
 * Add and Spend take the same steps: the currency and the amount are checked, the signal is
 * fetched, the new totals are worked out in locals, and only then are the members written and the
 * change dispatched. An exception from a step before the write therefore leaves both totals as
 * they were. InjectFrom has to run before the first Add, Spend or Refresh, because they need the
 * signal.
 */
#include <Brisendo.Wallet/Account.h>

#include <Engine/Guard.h>

#include <cmath>
#include <stdexcept>

#include <Inject/TypeName.h>

#include "TransactionAmount.h"

namespace Brisendo::Wallet {

// Keeps the address of the currency, so that object must outlive the account.
Account::Account(const Currencies::ICurrencyType& currency, Currencies::Amount amount,
                 Currencies::Amount spent)
    : currency_(&currency), amount_(amount), spent_(spent) {
    if (!std::isfinite(amount.Value()) || !std::isfinite(spent.Value())) {
        throw std::invalid_argument("A " + currency.Name() + " account needs a finite balance and spent total, not " +
                                    detail::NumberText(amount.Value()) + " and " + detail::NumberText(spent.Value()));
    }
}

void Account::InjectFrom(Inject::InjectionBinder& binder) {
    AccountValueChanged = binder.GetInstance<Wallet::AccountValueChanged>();
}

Wallet::AccountValueChanged& Account::Signal() const {
    // Checked before anything changes, so an account made outside its factory fails cleanly.
    if (!AccountValueChanged)
        throw std::logic_error("The " + currency_->Name() + " account has not been injected");
    return *AccountValueChanged;
}

void Account::Announce(Wallet::AccountValueChanged& changed, const AccountChangedArgs& args) const {
    // The transaction is done when this runs: a listener that fails is logged, never reported as a
    // failed transaction that a caller might make again.
    Engine::Guarded(currency_->Name() + " account", "AccountValueChanged", [&] { changed.Dispatch(args); });
}

void Account::Add(const Currencies::Money& currency, const std::string& info) {
    // Currencies are compared by address, so a second object of the same class is refused too, as
    // is money with no currency.
    if (currency.Type() != currency_) {
        throw std::invalid_argument("Can not add currency of type " + Inject::ShortTypeNameOf(currency.Type()) +
                                    " to " + Inject::ShortTypeNameOf(currency_) + " account");
    }
    detail::RequireTransactionAmount(currency, "add");
    auto& changed = Signal();
    // Worked out in a local first: the sum of two finite amounts can still overflow to infinity,
    // and amount_ must then keep its old value.
    const Currencies::Amount balance = amount_ + currency.Amount();
    if (!std::isfinite(balance.Value()))
        throw std::invalid_argument("Can not add " + detail::NumberText(currency.Amount().Value()) + " to the " +
                                    currency_->Name() + " account: the balance would not be a finite number");
    amount_ = balance;
    Announce(changed, AccountChangedArgs{.IsInitialization = false,
                                         .Type = currency_,
                                         .Value = amount_,
                                         .Delta = currency.Amount(),
                                         .TotalSpent = spent_,
                                         .TransactionInfo = Wallet::TransactionInfo(info, TransactionType::Received)});
}

// Moves the amount from the balance to the spent total: spending 30 from a balance of 100 with 20
// already spent leaves 70 and 50, announced with a Delta of -30.
void Account::Spend(const Currencies::Money& currency, const std::string& info) {
    if (currency.Type() != currency_) {
        throw std::invalid_argument("Can not spend currency of type " + Inject::ShortTypeNameOf(currency.Type()) +
                                    " from " + Inject::ShortTypeNameOf(currency_) + " account");
    }
    detail::RequireTransactionAmount(currency, "spend");
    auto& changed = Signal();
    const Currencies::Amount balance = amount_ - currency.Amount();
    const Currencies::Amount spent = spent_ + currency.Amount();
    // Both totals are tested before either is written, since the spent total can overflow while
    // the balance stays finite.
    if (!std::isfinite(balance.Value()) || !std::isfinite(spent.Value()))
        throw std::invalid_argument("Can not spend " + detail::NumberText(currency.Amount().Value()) + " from the " +
                                    currency_->Name() + " account: its totals would not be finite numbers");
    amount_ = balance;
    spent_ = spent;
    Announce(changed, AccountChangedArgs{.IsInitialization = false,
                                         .Type = currency_,
                                         .Value = amount_,
                                         .Delta = Currencies::Amount(0) - currency.Amount(),
                                         .TotalSpent = spent_,
                                         .TransactionInfo = Wallet::TransactionInfo(info, TransactionType::Spend)});
}

// Announces the present totals without changing them; IsInitialization and the absent
// TransactionInfo let listeners tell this from a transaction.
void Account::Refresh() {
    Announce(Signal(), AccountChangedArgs{.IsInitialization = true,
                                         .Type = currency_,
                                         .Value = amount_,
                                         .Delta = Currencies::Amount(0),
                                         .TotalSpent = spent_,
                                         .TransactionInfo = std::nullopt});
}

// Records the currency by name, since its address means nothing in a later run.
AccountSaveModel Account::ToSave() const {
    return AccountSaveModel{currency_->Name(), amount_.Value(), spent_.Value()};
}

}  // namespace Brisendo::Wallet
