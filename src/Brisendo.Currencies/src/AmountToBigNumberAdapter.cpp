/*
 * Shows an amount as plain whole digits without a suffix: 1500.7 gives "1500".
 */
#include <Brisendo.Currencies/AmountExt.h>
#include <Brisendo.Currencies/AmountToBigNumberAdapter.h>

namespace Brisendo::Currencies {

std::string AmountToBigNumberAdapter::Convert(const Amount& amount) const {
    return std::to_string(AmountExt::ToInt(amount));
}

}  // namespace Brisendo::Currencies
