#pragma once

#include <Brisendo.Configs/EmptyPostProcessor.h>
#include <Brisendo.Configs/PostProcessorType.h>

#include <string>

namespace Brisendo::Configs {

// The declaration that makes a property of a configuration class a configuration property.
class ConfigPropertyAttribute {
public:
    virtual ~ConfigPropertyAttribute() = default;

    // The configuration key; empty means the property's own name.
    std::string Key;
    // Order of post-processing: higher first.
    int Priority = 1;
    PostProcessorType PostProcessor = PostProcessorType::Of<EmptyPostProcessor>();

    // Read the value with GetMultiConfigOf instead of GetConfigOf.
    bool IsMultiConfig() const { return isMultiConfig_; }

protected:
    bool isMultiConfig_ = false;
};

// A configuration property whose value is a JSON document parsed into the property's type.
class ConfigJsonPropertyAttribute : public ConfigPropertyAttribute {};

}  // namespace Brisendo::Configs
