#pragma once

#include <Brisendo.Core/ModuleContracts.h>

#include <memory>
#include <string>
#include <vector>

namespace Brisendo::Core {

// Made once from the ordered active installers. Each installer's LogicInitializer is asked exactly
// once, here, because some installers make a new initializer on every request.
class ContextInstallersHolder {
public:
    explicit ContextInstallersHolder(const std::vector<IModuleInstaller*>& installers);

    std::vector<std::shared_ptr<IModuleInitializer>> LogicInitializer() const { return initializers_; }
    const std::vector<std::string>& ActiveAddons() const { return activeAddons_; }

private:
    std::vector<std::shared_ptr<IModuleInitializer>> initializers_;
    std::vector<std::string> activeAddons_;
};

}  // namespace Brisendo::Core
