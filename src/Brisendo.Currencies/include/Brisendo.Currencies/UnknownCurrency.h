#pragma once

#include <Brisendo.Currencies/CurrencyType.h>

namespace Brisendo::Currencies {

// A currency that no module registers; stands for "none of the known ones".
class UnknownCurrency final : public CurrencyType<UnknownCurrency> {
public:
    UnknownCurrency() = default;

    std::string Name() const override;
};

}  // namespace Brisendo::Currencies
