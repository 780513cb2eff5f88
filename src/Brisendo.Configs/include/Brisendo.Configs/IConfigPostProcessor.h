#pragma once

namespace Brisendo::Configs {

class ConfigurableObject;
class ConfigPropertyInfo;

// Runs on one configuration property once every property of its object has been filled.
class IConfigPostProcessor {
public:
    virtual ~IConfigPostProcessor() = default;
    virtual void Process(const ConfigurableObject& container, const ConfigPropertyInfo& property) = 0;
};

}  // namespace Brisendo::Configs
