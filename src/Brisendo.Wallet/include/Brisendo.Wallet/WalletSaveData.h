#pragma once

#include <Brisendo.Saves/ISaveComponent.h>
#include <Brisendo.Wallet/AccountSaveModel.h>
#include <Serialization/JsonMembers.h>

#include <tuple>
#include <vector>

namespace Brisendo::Wallet {

// The wallet's record in the save document: its accounts in the wallet's order.
struct WalletSaveData final : Saves::ISaveComponent {
    std::vector<AccountSaveModel> Accounts;

    static constexpr auto JsonMembers() {
        return std::tuple{Serialization::Member("accounts", &WalletSaveData::Accounts)};
    }
};

}  // namespace Brisendo::Wallet
