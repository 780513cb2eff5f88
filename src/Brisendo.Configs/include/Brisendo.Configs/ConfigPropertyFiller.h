#pragma once

#include <Brisendo.Configs/BackedUpConfigApplier.h>
#include <Brisendo.Configs/ConfigurableObject.h>
#include <Brisendo.Configs/IConfigParser.h>

#include <memory>
#include <string>

namespace Brisendo::Configs {

// Fills one configuration property of an object from the value under its key.
class ConfigPropertyFiller {
public:
    virtual ~ConfigPropertyFiller() = default;

    // Reads the value through the applier (main source, then backup), parses it into the property's
    // type and assigns it. A key that no source has gives a ConfigPropertyFillError beginning "No
    // such key in ConfigFetcher: ", any other failure one beginning "Failed to fill property with
    // key "; the cause is nested in it, and the property keeps its value.
    virtual void Fill(const ConfigurableObject& obj, const ConfigPropertyInfo* propertyInfo, const std::string& propertykey,
                      bool useMultiConfig);
    virtual void ThrowIfTypeOfPropertyIsNotCorrect(const ConfigPropertyInfo* propertyInfo) = 0;
    virtual ParserMethod GetParserMethodForTypeOf(const ConfigPropertyInfo* propertyInfo) = 0;

    std::shared_ptr<IConfigParser> Parser;
    std::shared_ptr<BackedUpConfigApplier> ConfigApplier;
};

// The filler of properties whose values are JSON documents; it accepts properties of every type.
class JsonConfigPropertyFiller : public ConfigPropertyFiller {
public:
    void ThrowIfTypeOfPropertyIsNotCorrect(const ConfigPropertyInfo*) override {}
    ParserMethod GetParserMethodForTypeOf(const ConfigPropertyInfo* propertyInfo) override;
};

}  // namespace Brisendo::Configs
