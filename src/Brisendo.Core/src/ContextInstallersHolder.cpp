#include <Brisendo.Core/ContextInstallersHolder.h>

namespace Brisendo::Core {

ContextInstallersHolder::ContextInstallersHolder(const std::vector<IModuleInstaller*>& installers) {
    for (IModuleInstaller* installer : installers) {
        if (auto initializer = installer->LogicInitializer()) initializers_.push_back(std::move(initializer));
        activeAddons_.push_back(installer->Name());
    }
}

}  // namespace Brisendo::Core
