#pragma once

#include <Brisendo.Currencies/Amount.h>
#include <Brisendo.Currencies/ICurrencyType.h>
#include <Brisendo.Wallet/TransactionInfo.h>

#include <optional>

namespace Brisendo::Wallet {

// One change of an account, as announced on AccountValueChanged.
struct AccountChangedArgs {
    // True only for the announcement after loading, when no transaction happened.
    bool IsInitialization = false;
    // The account's currency (its single instance).
    const Currencies::ICurrencyType* Type = nullptr;
    // The balance after the change.
    Currencies::Amount Value;
    // Positive when received, negative when spent, 0 on initialization.
    Currencies::Amount Delta;
    // The account's total spent after the change.
    Currencies::Amount TotalSpent;
    // Absent on initialization.
    std::optional<Wallet::TransactionInfo> TransactionInfo;
};

}  // namespace Brisendo::Wallet
