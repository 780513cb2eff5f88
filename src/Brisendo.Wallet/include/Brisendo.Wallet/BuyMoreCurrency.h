#pragma once

#include <Brisendo.Currencies/ICurrencyType.h>
#include <Inject/Signal.h>

namespace Brisendo::Wallet {

// The player asked for more of a currency (its single instance). Dispatched by currency views;
// nothing in the game acts on it yet.
class BuyMoreCurrency : public Inject::Signal<const Currencies::ICurrencyType*> {};

}  // namespace Brisendo::Wallet
