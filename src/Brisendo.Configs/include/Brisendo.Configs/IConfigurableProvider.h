#pragma once

#include <Brisendo.Configs/ConfigurableObject.h>

#include <vector>

namespace Brisendo::Configs {

// The objects that the configuration module fills when configuration is applied.
class IConfigurableProvider {
public:
    virtual ~IConfigurableProvider() = default;
    // A copy of the list, in registration order.
    virtual std::vector<ConfigurableObject> Configurables() const = 0;
    // Adds the object unless one of exactly its class is already there (then it is ignored).
    virtual void AddObjectToConfigure(const ConfigurableObject& obj) = 0;
};

}  // namespace Brisendo::Configs
