#include <Brisendo.Configs/ConfigServiceProviders.h>
#include <Brisendo.Configs/ResourcesConfigWrapper.h>
#include <Brisendo.Configs/ResourcesConfigs.h>

namespace Brisendo::Configs {

std::shared_ptr<IConfigServiceWrapper> ResourcesConfigs::CreateWrapper() { return std::make_shared<ResourcesConfigWrapper>(); }

JETFALL_CONFIG_SERVICE_PROVIDER(ResourcesConfigs);

}  // namespace Brisendo::Configs
