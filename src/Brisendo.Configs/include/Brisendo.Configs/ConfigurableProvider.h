/*
 * Holds the objects to configure and hands them out as a snapshot list.
 */
#pragma once

#include <Brisendo.Configs/IConfigurableProvider.h>

namespace Brisendo::Configs {

class ConfigurableProvider final : public IConfigurableProvider {
public:
    // The list is copied, so later additions don't affect a caller's loop, but its entries share
    // the same objects.
    std::vector<ConfigurableObject> Configurables() const override { return configurables_; }
    void AddObjectToConfigure(const ConfigurableObject& obj) override;

private:
    std::vector<ConfigurableObject> configurables_;
};

}  // namespace Brisendo::Configs
