/*
 * Checks the amounts that go into and out of the wallet and words the errors for those it refuses.
 */
#include "TransactionAmount.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

namespace Brisendo::Wallet::detail {

std::string NumberText(double value) {
    // The longest shortest-form double, such as -2.2250738585072014e-308, takes 24 characters, so
    // 32 leave room.
    char buffer[32];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return error == std::errc{} ? std::string(buffer, end) : std::string("?");
}

// Negative zero passes, since -0.0 >= 0.0 holds; NaN and both infinities fail the first test.
bool IsTransactionAmount(Currencies::Amount amount) {
    return std::isfinite(amount.Value()) && amount.Value() >= 0.0;
}

void RequireTransactionAmount(const Currencies::Money& money, std::string_view verb) {
    const double value = money.Amount().Value();
    if (IsTransactionAmount(money.Amount())) return;
    const std::string currency = money.Type() != nullptr ? money.Type()->Name() : std::string("no currency");
    // Tested before the sign so that minus infinity is reported as not finite; what remains below
    // is finite and negative.
    if (!std::isfinite(value)) {
        throw std::invalid_argument("Can not " + std::string(verb) + " an amount of " + currency +
                                    " that is not a finite number (" + NumberText(value) + ")");
    }
    throw std::invalid_argument("Can not " + std::string(verb) + " a negative amount of " + currency + " (" +
                                NumberText(value) + ")");
}

}  // namespace Brisendo::Wallet::detail
