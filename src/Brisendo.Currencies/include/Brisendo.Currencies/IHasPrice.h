#pragma once

#include <Brisendo.Currencies/Money.h>

namespace Brisendo::Currencies {

// Anything that can be bought.
class IHasPrice {
public:
    virtual ~IHasPrice() = default;

    virtual Money Price() const = 0;

protected:
    IHasPrice() = default;
    IHasPrice(const IHasPrice&) = default;
    IHasPrice& operator=(const IHasPrice&) = default;
};

}  // namespace Brisendo::Currencies
