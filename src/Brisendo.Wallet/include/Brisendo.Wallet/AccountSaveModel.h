#pragma once

#include <Serialization/JsonMembers.h>

#include <string>
#include <tuple>

namespace Brisendo::Wallet {

// The saved form of one account.
struct AccountSaveModel {
    std::string Type;   // the currency's Name, e.g. "Coins"
    double Amount = 0;  // balance
    double Spent = 0;   // total spent

    static constexpr auto JsonMembers() {
        return std::tuple{Serialization::Member("currency", &AccountSaveModel::Type),
                          Serialization::Member("amount", &AccountSaveModel::Amount),
                          Serialization::Member("spent", &AccountSaveModel::Spent)};
    }

    friend bool operator==(const AccountSaveModel&, const AccountSaveModel&) = default;
};

}  // namespace Brisendo::Wallet
