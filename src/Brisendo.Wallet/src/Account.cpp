#include <Brisendo.Wallet/Account.h>

#include <stdexcept>

#include <Inject/TypeName.h>

namespace Brisendo::Wallet {

Account::Account(const Currencies::ICurrencyType& currency, Currencies::Amount amount,
                 Currencies::Amount spent)
    : currency_(&currency), amount_(amount), spent_(spent) {}

void Account::InjectFrom(Inject::InjectionBinder& binder) {
    AccountValueChanged = binder.GetInstance<Wallet::AccountValueChanged>();
}

Wallet::AccountValueChanged& Account::Signal() const {
    // Checked before anything changes, so an account made outside its factory fails cleanly.
    if (!AccountValueChanged)
        throw std::logic_error("The " + currency_->Name() + " account has not been injected");
    return *AccountValueChanged;
}

void Account::Add(const Currencies::Money& currency, const std::string& info) {
    if (currency.Type() != currency_) {
        throw std::invalid_argument("Can not add currency of type " + Inject::ShortTypeNameOf(currency.Type()) +
                                    " to " + Inject::ShortTypeNameOf(currency_) + " account");
    }
    auto& changed = Signal();
    amount_ += currency.Amount();
    changed.Dispatch(
        AccountChangedArgs{.IsInitialization = false,
                           .Type = currency_,
                           .Value = amount_,
                           .Delta = currency.Amount(),
                           .TotalSpent = spent_,
                           .TransactionInfo = Wallet::TransactionInfo(info, TransactionType::Received)});
}

void Account::Spend(const Currencies::Money& currency, const std::string& info) {
    if (currency.Type() != currency_) {
        throw std::invalid_argument("Can not spend currency of type " + Inject::ShortTypeNameOf(currency.Type()) +
                                    " from " + Inject::ShortTypeNameOf(currency_) + " account");
    }
    auto& changed = Signal();
    amount_ -= currency.Amount();
    spent_ += currency.Amount();
    changed.Dispatch(
        AccountChangedArgs{.IsInitialization = false,
                           .Type = currency_,
                           .Value = amount_,
                           .Delta = Currencies::Amount(0) - currency.Amount(),
                           .TotalSpent = spent_,
                           .TransactionInfo = Wallet::TransactionInfo(info, TransactionType::Spend)});
}

void Account::Refresh() {
    Signal().Dispatch(AccountChangedArgs{.IsInitialization = true,
                                         .Type = currency_,
                                         .Value = amount_,
                                         .Delta = Currencies::Amount(0),
                                         .TotalSpent = spent_,
                                         .TransactionInfo = std::nullopt});
}

AccountSaveModel Account::ToSave() const {
    return AccountSaveModel{currency_->Name(), amount_.Value(), spent_.Value()};
}

}  // namespace Brisendo::Wallet
