/*
 * Keeps each currency in two maps, by class and by name, that point to the same instance. Making
 * money starts with a lookup: a given currency passes through Registered, a name through TypeOf
 * and FindByName, and a miss throws before any Money exists. A currency must therefore be
 * registered before money is made from it.
 */
#include <Brisendo.Currencies/MoneyFactory.h>

#include <stdexcept>

namespace Brisendo::Currencies {

void MoneyFactory::Add(std::type_index type, const std::string& name, const ICurrencyType& instance) {
    // Both maps are checked before either changes, so a rejected registration leaves the
    // registry consistent (never a class known without its name or the other way round).
    if (currencies.Contains(type) || currenciesByName.Contains(name)) {
        throw DuplicateKeyError("An item with the same key has already been added. Key: " + name);
    }
    // Both maps store only the address, so the instance must outlive the factory.
    currencies.Add(type, &instance);
    currenciesByName.Add(name, &instance);
}

const ICurrencyType& MoneyFactory::Registered(const ICurrencyType& currency) const {
    // typeid on a polymorphic reference gives the object's actual class, so the lookup works
    // through the base type.
    const ICurrencyType* registered = currencies.At(std::type_index(typeid(currency)));
    // Addresses are compared, not names: a second Coins object has a known class but is still
    // refused.
    if (registered != &currency) {
        throw std::runtime_error(
            "You should only use the reference to ICurrencyType provided by SingleInstance property.");
    }
    return *registered;
}

Money MoneyFactory::Create(const ICurrencyType& currency, Amount amount) const {
    return Money(Registered(currency), amount);
}

Money MoneyFactory::Create(const std::string& type, Amount amount) const {
    return Money(TypeOf(type), amount);
}

const ICurrencyType& MoneyFactory::TypeOf(const std::string& typeName) const {
    const ICurrencyType* currency = FindByName(typeName);
    if (currency == nullptr) {
        ThrowNotFound();
    }
    return *currency;
}

const ICurrencyType* MoneyFactory::FindByName(const std::string& typeName) const {
    const auto* const* currency = currenciesByName.Find(typeName);
    return currency == nullptr ? nullptr : *currency;
}

void MoneyFactory::ThrowNotFound() const { throw KeyNotFoundError(NotFoundMessage()); }

std::string MoneyFactory::NotFoundMessage() const {
    if (currenciesByName.Empty()) {
        return "No such currency found. No currency is registered yet, add new currency using Register "
               "method.";
    }
    // With Coins and Gems registered, the list reads "Coins", "Gems", each name quoted and in the
    // order the map yields them.
    std::string message = "No such currency found. Try these: ";
    bool first = true;
    for (const auto& [name, currency] : currenciesByName) {
        if (!first) {
            message += ", ";
        }
        first = false;
        message += '"';
        message += name;
        message += '"';
    }
    message += ", or add new currency using Register method.";
    return message;
}

}  // namespace Brisendo::Currencies
