#pragma once

#include <Brisendo.Currencies/ICurrencyTypeOf.h>

#include <string>

namespace Brisendo::Currencies {

// Base of every currency class T (declared as `class T : public CurrencyType<T>`).
//
// The class-wide instance is made on first use and deliberately never destroyed: money values
// hold plain references to it, and some of them may live in objects torn down after main ends.
// Other objects of T can be constructed (the registry does so to read a name), but only the
// instance is accepted as the currency.
template <typename T>
class CurrencyType : public ICurrencyTypeOf<T> {
public:
    static const T& Instance() {
        static const T* const instance = new T();
        return *instance;
    }

    const T& SingleInstance() const override { return Instance(); }
    std::string Name() const override = 0;

    CurrencyType(const CurrencyType&) = delete;
    CurrencyType& operator=(const CurrencyType&) = delete;

protected:
    CurrencyType() = default;
};

}  // namespace Brisendo::Currencies
