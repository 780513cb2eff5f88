/*
 * Makes amounts usable in bound texts by registering two Amount-to-string adapters under separate
 * names: one for the short display form, one for plain whole digits.
 */
#include <Binding/ValueAdapters.h>
#include <Brisendo.Currencies/AmountAdapters.h>
#include <Brisendo.Currencies/AmountToBigNumberAdapter.h>
#include <Brisendo.Currencies/AmountToStringAdapter.h>

#include <string>

namespace Brisendo::Currencies {

void RegisterAmountAdapters(Binding::ValueAdapters& adapters) {
    adapters.Register<AmountToStringAdapter, Amount, std::string>("AmountToStringAdapter");
    adapters.Register<AmountToBigNumberAdapter, Amount, std::string>("AmountToBigNumberAdapter");
}

}  // namespace Brisendo::Currencies
