#pragma once

#include <Brisendo.Currencies/ICurrencyType.h>

namespace Brisendo::Currencies {

// A currency that knows the single object of its own class T.
template <typename T>
class ICurrencyTypeOf : public ICurrencyType {
public:
    virtual const T& SingleInstance() const = 0;
};

}  // namespace Brisendo::Currencies
