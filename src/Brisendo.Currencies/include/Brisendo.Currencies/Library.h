#pragma once

// Brisendo.Currencies: amounts of money and the currencies they are counted in.
//
// Entry points: Amount (one 64-bit float with its short display form), Money (an amount of one
// currency), ICurrencyType with Coins (the one currency) and UnknownCurrency, MoneyFactory (the
// registered currencies by name), MoneyVmExtensions (money as rich text with its inline icon), and
// the amount value adapters for bound texts (RegisterAmountAdapters). The library registers no
// parts, so it has no registration function. Builds on: the platform's Binding layer.

#include <Brisendo.Currencies/Amount.h>
#include <Brisendo.Currencies/Coins.h>
#include <Brisendo.Currencies/ICurrencyType.h>
#include <Brisendo.Currencies/Money.h>
#include <Brisendo.Currencies/MoneyFactory.h>
#include <Brisendo.Currencies/UnknownCurrency.h>
