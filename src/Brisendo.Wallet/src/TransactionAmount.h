#pragma once

#include <Brisendo.Currencies/Money.h>

#include <string>
#include <string_view>

namespace Brisendo::Wallet::detail {

// A number as its shortest exact text ("-0.5", "nan", "inf"), for messages about bad amounts.
std::string NumberText(double value);

// A transaction moves a finite amount of at least zero. A negative one would turn spending into
// earning (and a reward into a loss), a NaN or an infinity would stay in the balance and in every
// later save. Throws std::invalid_argument naming the verb ("add", "spend") and the currency.
void RequireTransactionAmount(const Currencies::Money& money, std::string_view verb);

// Whether RequireTransactionAmount accepts the amount.
bool IsTransactionAmount(Currencies::Amount amount);

}  // namespace Brisendo::Wallet::detail
