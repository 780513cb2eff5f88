#pragma once

#include <string>

namespace Brisendo::Currencies {

// A currency. Each currency class has exactly one object for the whole run, and that object is
// the currency's identity: currencies are compared by address, never by name.
class ICurrencyType {
public:
    virtual ~ICurrencyType() = default;

    // Stable name; the currency's key in saves and configuration.
    virtual std::string Name() const = 0;

protected:
    ICurrencyType() = default;
    ICurrencyType(const ICurrencyType&) = default;
    ICurrencyType& operator=(const ICurrencyType&) = default;
};

}  // namespace Brisendo::Currencies
