#pragma once

#include <any>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <typeinfo>

namespace Binding {

// Converters between a bound value and what a view shows, registered by name ("AmountToStringAdapter")
// so that a binding names the one it wants. Filled while the modules install, read afterwards; main
// thread only.
class ValueAdapters {
public:
    // One conversion: from a value of type `from` to a value of type `to`.
    class Adapter {
    public:
        Adapter(std::string name, std::type_index from, std::type_index to,
                std::function<std::any(const std::any&)> convert)
            : name_(std::move(name)), from_(from), to_(to), convert_(std::move(convert)) {}

        const std::string& name() const { return name_; }
        std::type_index from() const { return from_; }
        std::type_index to() const { return to_; }
        // A value of another type than `from` is an std::invalid_argument naming the adapter.
        std::any Convert(const std::any& value) const;

    private:
        std::string name_;
        std::type_index from_;
        std::type_index to_;
        std::function<std::any(const std::any&)> convert_;
    };

    // Registers `convert` under `name`. An empty name, a missing function or a name already taken
    // is an std::invalid_argument, and nothing is registered.
    template <class From, class To>
    void Register(const std::string& name, std::function<To(const From&)> convert) {
        if (!convert) throw std::invalid_argument("The value adapter \"" + name + "\" has no conversion");
        Add(Adapter(name, typeid(From), typeid(To), [convert = std::move(convert)](const std::any& value) {
            return std::any(convert(std::any_cast<const From&>(value)));
        }));
    }
    // Registers an adapter class with `To Convert(const From&) const`, one instance for all uses.
    template <class TAdapter, class From, class To>
    void Register(const std::string& name) {
        Register<From, To>(name,
                           [adapter = TAdapter()](const From& value) { return adapter.Convert(value); });
    }

    bool Has(const std::string& name) const { return adapters_.contains(name); }
    // The adapter registered under `name`; an unknown name is an std::invalid_argument that says so.
    const Adapter& Get(const std::string& name) const;
    // Get(name), checked to convert From into To (std::invalid_argument otherwise).
    template <class From, class To>
    const Adapter& Get(const std::string& name) const {
        const Adapter& adapter = Get(name);
        CheckTypes(adapter, typeid(From), typeid(To));
        return adapter;
    }

private:
    void Add(Adapter adapter);
    static void CheckTypes(const Adapter& adapter, std::type_index from, std::type_index to);

    std::map<std::string, Adapter, std::less<>> adapters_;
};

}  // namespace Binding
