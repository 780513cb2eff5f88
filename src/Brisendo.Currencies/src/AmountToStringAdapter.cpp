/*
 * Gives a bound text the result of Amount::ToString unchanged.
 */
#include <Brisendo.Currencies/AmountToStringAdapter.h>

namespace Brisendo::Currencies {

std::string AmountToStringAdapter::Convert(const Amount& amount) const { return amount.ToString(); }

}  // namespace Brisendo::Currencies
