#pragma once

#include <Brisendo.Configs/IConfigServiceProvider.h>

namespace Brisendo::Configs {

// The configuration shipped with the game, as text resources.
class ResourcesConfigs final : public IConfigServiceProvider {
public:
    std::string Name() const override { return "Resources Configs"; }
    int Priority() const override { return 0; }
    std::shared_ptr<IConfigServiceWrapper> CreateWrapper() override;
};

}  // namespace Brisendo::Configs
