/*
 * Keeps the currency's address, so the currency must outlive the money.
 */
#include <Brisendo.Currencies/Money.h>

namespace Brisendo::Currencies {

Money::Money(const ICurrencyType& type, Currencies::Amount amount) noexcept
    : moneyAmount_(amount), type_(&type) {}

}  // namespace Brisendo::Currencies
