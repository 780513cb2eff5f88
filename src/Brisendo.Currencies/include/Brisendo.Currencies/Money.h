#pragma once

#include <Brisendo.Currencies/Amount.h>
#include <Brisendo.Currencies/ICurrencyType.h>
#include <Brisendo.Currencies/IHasAmount.h>

namespace Brisendo::Currencies {

// An amount of one currency. Holds a non-owning reference to the currency's single instance,
// which lives for the whole run. A default-constructed money has an amount of 0 and no currency.
class Money : public IHasAmount {
public:
    Money() noexcept = default;
    Money(const ICurrencyType& type, Currencies::Amount amount) noexcept;

    Currencies::Amount Amount() const noexcept { return moneyAmount_; }
    // The currency, or nullptr for a default-constructed money.
    const ICurrencyType* Type() const noexcept { return type_; }

private:
    Currencies::Amount moneyAmount_;
    const ICurrencyType* type_ = nullptr;
};

}  // namespace Brisendo::Currencies
