#pragma once

#include <Brisendo.Currencies/Amount.h>

#include <string>

namespace Brisendo::Currencies {

// Value adapter for bound texts: an amount as its whole number with every digit ("1234").
class AmountToBigNumberAdapter {
public:
    std::string Convert(const Amount& amount) const;
};

}  // namespace Brisendo::Currencies
