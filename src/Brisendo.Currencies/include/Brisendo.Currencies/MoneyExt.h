#pragma once

#include <Brisendo.Currencies/Amount.h>
#include <Brisendo.Currencies/ICurrencyType.h>
#include <Brisendo.Currencies/Money.h>
#include <Brisendo.Currencies/MoneyFactory.h>

#include <memory>

namespace Brisendo::Currencies {

// Short forms for making money through the program-wide factory, e.g. MoneyExt::Of<Coins>(5).
// Main thread only, like the rest of the currency code.
class MoneyExt {
public:
    MoneyExt() = delete;

    // The program-wide registry; assigned once when the wallet module installs.
    static inline std::shared_ptr<MoneyFactory> Factory;

    template <typename T>
    static Money Of(Amount amount) {
        return RequireFactory().Create<T>(amount);
    }

    static Money Of(Amount amount, const ICurrencyType& currency);

private:
    // Throws std::logic_error while no factory is assigned.
    static const MoneyFactory& RequireFactory();
};

}  // namespace Brisendo::Currencies
