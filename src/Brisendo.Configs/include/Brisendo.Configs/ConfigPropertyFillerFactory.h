#pragma once

#include <Brisendo.Configs/ConfigPropertyFiller.h>

#include <memory>

namespace Brisendo::Configs {

// Makes the filler that suits a property's declaration, equipped with one applier and one parser.
class ConfigPropertyFillerFactory {
public:
    ConfigPropertyFillerFactory(std::shared_ptr<BackedUpConfigApplier> configApplier, std::shared_ptr<IConfigParser> parser)
        : ConfigApplier(std::move(configApplier)), Parser(std::move(parser)) {}

    // ArgumentError "{property} property doesn't have attribute ConfigProperty" for a property
    // without a declaration; "Property info is of unknown type" for a declaration of another kind
    // than a JSON one.
    std::shared_ptr<ConfigPropertyFiller> CreateFillerFor(const ConfigPropertyInfo* property) const;
    // Gives an existing filler this factory's applier and parser.
    std::shared_ptr<ConfigPropertyFiller> Create(std::shared_ptr<ConfigPropertyFiller> filler) const;

    std::shared_ptr<BackedUpConfigApplier> ConfigApplier;
    std::shared_ptr<IConfigParser> Parser;
};

}  // namespace Brisendo::Configs
