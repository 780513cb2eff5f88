#pragma once

#include <Brisendo.Configs/IConfigServiceProvider.h>
#include <Brisendo.Core/Registry.h>
#include <Inject/TypeName.h>

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace Brisendo::Configs {

// The configuration source classes: a part list of the program's registry, filled by the
// registration functions of the libraries that define them (ConfigServiceProvider<T>(library)); the
// configuration module makes one object of each when it is installed.
class ConfigServiceProviders {
public:
    struct Registration {
        std::string className;
        std::function<std::shared_ptr<IConfigServiceProvider>()> factory;
    };

    template <class T>
    bool Register(std::string className) {
        static_assert(std::is_base_of_v<IConfigServiceProvider, T> && !std::is_abstract_v<T>,
                      "a configuration provider is a concrete IConfigServiceProvider");
        Add(Registration{std::move(className), [] { return std::static_pointer_cast<IConfigServiceProvider>(std::make_shared<T>()); }});
        return true;
    }
    void Add(Registration registration);

    // One new object of every registered class, ordered by class name (stable for a given program).
    std::vector<std::shared_ptr<IConfigServiceProvider>> CreateAll() const;
    std::size_t size() const { return registrations_.size(); }

private:
    std::vector<Registration> registrations_;
};

// Marks a configuration source class of the library being registered.
template <class T>
void ConfigServiceProvider(Core::LibraryRegistration& library) {
    library.registry().Parts<ConfigServiceProviders>().Register<T>(Inject::ShortTypeName(typeid(T)));
}

}  // namespace Brisendo::Configs
