#pragma once

#include <Brisendo.Wallet/AccountChangedArgs.h>
#include <Inject/Signal.h>

namespace Brisendo::Wallet {

// Every change of every account. One instance for the whole application, shared by all accounts.
class AccountValueChanged : public Inject::Signal<AccountChangedArgs> {};

}  // namespace Brisendo::Wallet
