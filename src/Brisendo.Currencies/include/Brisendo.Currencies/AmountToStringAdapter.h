#pragma once

#include <Brisendo.Currencies/Amount.h>

#include <string>

namespace Brisendo::Currencies {

// Value adapter for bound texts: an amount in its short display form ("1.23k").
class AmountToStringAdapter {
public:
    std::string Convert(const Amount& amount) const;
};

}  // namespace Brisendo::Currencies
