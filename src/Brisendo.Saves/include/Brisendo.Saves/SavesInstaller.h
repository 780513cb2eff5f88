#pragma once

#include <Brisendo.Core/ModuleInstaller.h>
#include <Brisendo.Saves/SaveScheduler.h>

#include <memory>
#include <string>

namespace Brisendo::Saves {

// The saves module: binds the save services, the save signals and the write command.
class SavesInstaller : public Core::ModuleInstaller {
public:
    // Its only content is the scheduler: being injected is what creates and starts it.
    class Initializer : public Core::IModuleInitializer {
    public:
        std::shared_ptr<Saves::SaveScheduler> SaveScheduler;
        void InjectFrom(Inject::InjectionBinder& binder) override;
        void Prepare() override {}
    };

    std::string Name() const override { return "Brisendo.Saves"; }
    std::shared_ptr<Core::IModuleInitializer> LogicInitializer() override { return std::make_shared<Initializer>(); }

protected:
    // The save key settings must be present and well formed.
    std::vector<Core::ModuleVerificationResult> FindModuleErrors() override;
    void ExecuteAfterBind() override;
};

}  // namespace Brisendo::Saves
