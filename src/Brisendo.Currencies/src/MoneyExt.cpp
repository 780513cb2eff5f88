/*
 * Forwards to the shared factory, checking on every call that it is assigned, so an early call
 * throws instead of dereferencing null.
 */
#include <Brisendo.Currencies/MoneyExt.h>

#include <stdexcept>

namespace Brisendo::Currencies {

Money MoneyExt::Of(Amount amount, const ICurrencyType& currency) {
    return RequireFactory().Create(currency, amount);
}

const MoneyFactory& MoneyExt::RequireFactory() {
    if (!Factory) {
        throw std::logic_error(
            "MoneyExt.Factory is not assigned; the wallet module assigns it when it installs.");
    }
    return *Factory;
}

}  // namespace Brisendo::Currencies
