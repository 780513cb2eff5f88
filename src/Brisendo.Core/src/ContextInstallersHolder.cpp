#include <Brisendo.Core/ContextInstallersHolder.h>
#include <Engine/Log.h>

namespace Brisendo::Core {

ContextInstallersHolder::ContextInstallersHolder(const std::vector<IModuleInstaller*>& installers) {
    for (IModuleInstaller* installer : installers) {
        // An installer that fails to hand out its initializer is logged like any installation error;
        // its module has no start-up logic and the other modules keep theirs.
        try {
            if (auto initializer = installer->LogicInitializer()) initializers_.push_back(std::move(initializer));
        } catch (...) {
            Engine::Log::Error("Error installing " + installer->Name() + " module. Exception details:\r\n" +
                               Engine::Log::Describe(std::current_exception()));
        }
        activeAddons_.push_back(installer->Name());
    }
}

}  // namespace Brisendo::Core
