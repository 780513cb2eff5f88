#pragma once

#include <Brisendo.Currencies/ICurrencyType.h>
#include <Brisendo.Wallet/Account.h>
#include <Brisendo.Wallet/AccountSaveModel.h>

#include <cstdint>
#include <memory>

namespace Brisendo::Wallet {

// The only way accounts are made: the factory gives them what they need.
class IAccountFactory {
public:
    virtual ~IAccountFactory() = default;
    // From a saved record; a currency name that is not registered is the currency registry's
    // not-found error.
    virtual std::shared_ptr<Account> Create(const AccountSaveModel& saveModel) = 0;
    // A new account with that balance and nothing spent. The currency must be the registered single
    // instance: anything else is the currency registry's error.
    virtual std::shared_ptr<Account> Create(const Currencies::ICurrencyType& currency,
                                            std::int32_t amount) = 0;
};

}  // namespace Brisendo::Wallet
