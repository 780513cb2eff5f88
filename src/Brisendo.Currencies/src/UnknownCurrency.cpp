/*
 * Supplies the fixed name of the placeholder currency.
 */
#include <Brisendo.Currencies/UnknownCurrency.h>

namespace Brisendo::Currencies {

std::string UnknownCurrency::Name() const { return "Unknown"; }

}  // namespace Brisendo::Currencies
