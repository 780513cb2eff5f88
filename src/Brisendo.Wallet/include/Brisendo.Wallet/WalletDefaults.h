#pragma once

#include <Brisendo.Wallet/CurrencyBalances.h>
#include <Serialization/JsonMembers.h>

#include <tuple>

namespace Brisendo::Wallet {

// The starting balances of a new player, by currency name.
struct WalletDefaults {
    // Empty when the configuration gives no "currencies".
    CurrencyBalances Currencies;

    static constexpr auto JsonMembers() {
        return std::tuple{Serialization::Member("currencies", &WalletDefaults::Currencies)};
    }
};

}  // namespace Brisendo::Wallet
