/*
 * Registers this library's parts: the module installer and the resource-based configuration
 * provider. Both go through one library handle, which can be opened only once per registry.
 */
#include <Brisendo.Configs/ConfigServiceProviders.h>
#include <Brisendo.Configs/ConfigsModuleInstaller.h>
#include <Brisendo.Configs/Library.h>
#include <Brisendo.Configs/ResourcesConfigs.h>

namespace Brisendo::Configs {

void RegisterLibrary(Core::Registry& registry) {
    Core::LibraryRegistration library = registry.Library(JETFALL_LIBRARY_NAME);
    library.Installer<ConfigsModuleInstaller>();
    ConfigServiceProvider<ResourcesConfigs>(library);
}

}  // namespace Brisendo::Configs
