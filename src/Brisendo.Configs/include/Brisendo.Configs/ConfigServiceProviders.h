#pragma once

#include <Brisendo.Configs/IConfigServiceProvider.h>

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace Brisendo::Configs {

// The start-up registry of configuration source classes. Each provider class registers itself with
// JETFALL_CONFIG_SERVICE_PROVIDER in its own source file; the configuration module makes one object
// of each when it is installed.
class ConfigServiceProviders {
public:
    struct Registration {
        std::string className;
        std::function<std::shared_ptr<IConfigServiceProvider>()> factory;
    };

    static ConfigServiceProviders& Global();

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

}  // namespace Brisendo::Configs

#define JETFALL_CONFIG_SERVICE_PROVIDER(ProviderClass)                                                     \
    static const bool jetfall_config_service_provider_##ProviderClass =                                     \
        ::Brisendo::Configs::ConfigServiceProviders::Global().Register<ProviderClass>(#ProviderClass)
