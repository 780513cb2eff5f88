/*
 * Makes a new wrapper at each call, so loaded texts are shared only by sharing the wrapper.
 */
#include <Brisendo.Configs/ResourcesConfigWrapper.h>
#include <Brisendo.Configs/ResourcesConfigs.h>

namespace Brisendo::Configs {

std::shared_ptr<IConfigServiceWrapper> ResourcesConfigs::CreateWrapper() { return std::make_shared<ResourcesConfigWrapper>(); }

}  // namespace Brisendo::Configs
