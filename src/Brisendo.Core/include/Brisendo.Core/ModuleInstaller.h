#pragma once

#include <Brisendo.Core/ModuleContracts.h>

#include <vector>

namespace Brisendo::Core {

// The usual base of an installer: it is its own context installer and its own verifier. Subclasses
// give a Name, put their bindings in the protected ExecuteAfterBind(), and may report missing
// settings from FindModuleErrors().
class ModuleInstaller : public IModuleInstaller, public IContextInstaller, public IModuleVerifier {
public:
    IContextInstaller* ContextInstaller() final { return this; }
    IModuleVerifier* Verifier() final { return this; }
    void ExecuteAfterBind(Inject::InjectionBinder& injectionBinder, Inject::CommandBinder& commandBinder) final;
    ModuleVerificationResult Verify() final;

    std::shared_ptr<IModuleInitializer> LogicInitializer() override { return nullptr; }
    BuildType SupportedBuildType() const override { return BuildType::Any; }
    Core::Priority Priority() const override { return Core::Priority::Simple; }
    std::string Name() const override = 0;

protected:
    virtual std::vector<ModuleVerificationResult> FindModuleErrors();
    virtual void ExecuteAfterBind() {}

    Inject::InjectionBinder* InjectionBinder = nullptr;
    Inject::CommandBinder* CommandBinder = nullptr;
};

}  // namespace Brisendo::Core
