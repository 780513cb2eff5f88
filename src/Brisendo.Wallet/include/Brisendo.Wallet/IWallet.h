#pragma once

#include <Brisendo.Currencies/Amount.h>
#include <Brisendo.Currencies/ICurrencyType.h>
#include <Brisendo.Currencies/Money.h>
#include <Brisendo.Wallet/Account.h>

#include <memory>
#include <string>

namespace Brisendo::Wallet {

// The player's money: one account per currency. Every transaction carries a short text naming its
// cause ("Floor_12", "UpgradeJump_3"). Every currency handed in must be the registered single
// instance (MoneyFactory); any other object is the registry's error. Amounts moved are finite and
// not negative (std::invalid_argument otherwise); zero is a transaction like any other.
class IWallet {
public:
    virtual ~IWallet() = default;

    // The balance, or 0 when there is no account for the currency (none is made for asking).
    virtual Currencies::Amount GetAmountOf(const Currencies::ICurrencyType& type) const = 0;
    // The account, or null.
    virtual std::shared_ptr<Account> GetAccount(const Currencies::ICurrencyType& currency) const = 0;
    // Adds to the money's account, opening it (at 0, after the others) if there is none.
    virtual void Add(const Currencies::Money& money, const std::string& info) = 0;
    virtual bool CanSpend(const Currencies::Money& money) const = 0;
    // Spends from the money's account (opened at 0 if there is none) and asks for a save; more than
    // the balance is an error that changes no balance and announces nothing.
    virtual void Spend(const Currencies::Money& money, const std::string& info) = 0;
    // True once a save (or the starting balances) has been read.
    virtual bool WasInitialized() const = 0;
};

}  // namespace Brisendo::Wallet
