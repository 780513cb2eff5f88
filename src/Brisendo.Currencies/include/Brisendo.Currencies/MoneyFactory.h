#pragma once

#include <Brisendo.Currencies/Amount.h>
#include <Brisendo.Currencies/CurrencyErrors.h>
#include <Brisendo.Currencies/ICurrencyType.h>
#include <Brisendo.Currencies/ICurrencyTypeOf.h>
#include <Brisendo.Currencies/InsertionOrderedMap.h>
#include <Brisendo.Currencies/Money.h>

#include <concepts>
#include <string>
#include <typeindex>
#include <typeinfo>

namespace Brisendo::Currencies {

// The registry of the currencies that exist: finds them by class or by name and makes money.
class MoneyFactory {
public:
    // Registers currency class T under its class and its name. Registering a class or a name
    // that is already known throws DuplicateKeyError and registers nothing.
    template <typename T>
    requires std::derived_from<T, ICurrencyTypeOf<T>> && std::default_initializable<T>
    void Register() {
        const T fresh{};
        Add(std::type_index(typeid(T)), fresh.Name(), fresh.SingleInstance());
    }

    // Money of the registered currency class T; throws KeyNotFoundError (ThrowNotFound) if T is
    // not registered. Whole numbers convert to the amount exactly.
    template <typename T>
    requires std::derived_from<T, ICurrencyType> Money Create(Amount amount)
    const {
        const auto* const* currency = currencies.Find(std::type_index(typeid(T)));
        if (currency == nullptr) {
            ThrowNotFound();
        }
        return Money(**currency, amount);
    }

    // Money of the given currency, which must be the single instance of a registered class.
    Money Create(const ICurrencyType& currency, Amount amount) const;
    // The registered single instance, when `currency` is it. A class that was never registered is
    // KeyNotFoundError; another object of a registered class (not its single instance) is
    // std::runtime_error. Lets services that keep currencies refuse any object the registry did not
    // give out.
    const ICurrencyType& Registered(const ICurrencyType& currency) const;
    // Money of the currency registered under the name (see TypeOf).
    Money Create(const std::string& type, Amount amount) const;

    // The registered currency with exactly this name (case-sensitive); throws KeyNotFoundError
    // naming the registered currencies otherwise.
    const ICurrencyType& TypeOf(const std::string& typeName) const;
    // The registered currency with exactly this name, or nullptr.
    const ICurrencyType* FindByName(const std::string& typeName) const;

    // The text of ThrowNotFound's error.
    std::string NotFoundMessage() const;

    [[noreturn]] void ThrowNotFound() const;

private:
    void Add(std::type_index type, const std::string& name, const ICurrencyType& instance);

    InsertionOrderedMap<std::type_index, const ICurrencyType*> currencies;
    InsertionOrderedMap<std::string, const ICurrencyType*> currenciesByName;
};

}  // namespace Brisendo::Currencies
