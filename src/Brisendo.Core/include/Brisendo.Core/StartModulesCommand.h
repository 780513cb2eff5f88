#pragma once

#include <Brisendo.Core/ContextInstallersHolder.h>
#include <Inject/Command.h>
#include <Inject/InjectionBinder.h>

#include <memory>

namespace Brisendo::Core {

// Prepares every module's logic initializer, in module order. An error stops here and is raised
// again, so the start-up sequence ends at this step.
class StartModulesCommand : public Inject::Command {
public:
    void InjectFrom(Inject::InjectionBinder& binder) override;
    void Execute() override;

    std::shared_ptr<Core::ContextInstallersHolder> ContextInstallersHolder;
    std::shared_ptr<Inject::InjectionBinder> Binder;
};

}  // namespace Brisendo::Core
