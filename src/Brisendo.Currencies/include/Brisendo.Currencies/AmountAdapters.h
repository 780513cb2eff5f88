#pragma once

namespace Binding {
class ValueAdapters;
}

namespace Brisendo::Currencies {

// Registers AmountToStringAdapter and AmountToBigNumberAdapter under those names, so that a bound
// text picks an amount's short form or its whole number by name. A name already taken is the
// registry's std::invalid_argument.
void RegisterAmountAdapters(Binding::ValueAdapters& adapters);

}  // namespace Brisendo::Currencies
