/*
 * Supplies the name that MoneyFactory::Register files this currency under.
 */
#include <Brisendo.Currencies/Coins.h>

namespace Brisendo::Currencies {

std::string Coins::Name() const { return "Coins"; }

}  // namespace Brisendo::Currencies
