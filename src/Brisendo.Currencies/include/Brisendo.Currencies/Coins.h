#pragma once

#include <Brisendo.Currencies/CurrencyType.h>

namespace Brisendo::Currencies {

// The game's currency.
class Coins final : public CurrencyType<Coins> {
public:
    Coins() = default;

    std::string Name() const override;
};

}  // namespace Brisendo::Currencies
