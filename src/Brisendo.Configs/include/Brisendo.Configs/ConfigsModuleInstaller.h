#pragma once

#include <Brisendo.Configs/AutoConfigurable.h>
#include <Brisendo.Configs/ConfigServiceProviders.h>

#include <Brisendo.Core/ModuleContracts.h>
#include <Brisendo.Core/Registry.h>

namespace Brisendo::Configs {

// The configuration module: picks the main and backup sources among the registered providers, makes
// a fetcher for each, and binds the fetchers, the machinery that fills configuration classes and
// the auto-configurable classes. It is its own context installer and its own verifier.
class ConfigsModuleInstaller final : public Core::IModuleInstaller, public Core::IContextInstaller, public Core::IModuleVerifier {
public:
    // With the providers and configuration classes of the program's libraries (copied).
    explicit ConfigsModuleInstaller(const Core::Registry& registry);
    ConfigsModuleInstaller(const ConfigServiceProviders& providers, const AutoConfigurableClasses& autoConfigurables);

    Core::IContextInstaller* ContextInstaller() override { return this; }
    std::shared_ptr<Core::IModuleInitializer> LogicInitializer() override { return nullptr; }
    Core::IModuleVerifier* Verifier() override { return this; }
    Core::Priority Priority() const override { return Core::Priority::High; }
    Core::BuildType SupportedBuildType() const override { return Core::BuildType::Any; }
    std::string Name() const override { return "Brisendo.Configs"; }

    Core::ModuleVerificationResult Verify() override { return Core::ModuleVerificationResult::Verified(); }
    void ExecuteAfterBind(Inject::InjectionBinder& injectionBinder, Inject::CommandBinder& commandBinder) override;

private:
    ConfigServiceProviders providers_;
    AutoConfigurableClasses autoConfigurables_;
};

}  // namespace Brisendo::Configs
