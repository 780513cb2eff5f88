#pragma once

#include <Brisendo.Core/BuildType.h>
#include <Brisendo.Core/ModuleContracts.h>
#include <Brisendo.Core/Registry.h>
#include <Inject/CommandBinder.h>
#include <Inject/InjectionBinder.h>

#include <memory>
#include <vector>

namespace Brisendo::Core {

class AppRoot;
class ICoroutineProvider;

// The application's only injection context. Creating it discovers the modules; Start binds the
// framework's own services, verifies and installs the modules, publishes the context to the views and
// dispatches StartApp.
class AppContext {
public:
    // The registry is read here only: the installers are made from it and it is not kept.
    AppContext(ICoroutineProvider& root, const Registry& registry, BuildType buildType = RunningBuildType());
    ~AppContext();

    void Start();

    Inject::InjectionBinder& injectionBinder() { return *injectionBinder_; }
    Inject::CommandBinder& commandBinder() { return *commandBinder_; }
    const std::vector<std::unique_ptr<IModuleInstaller>>& moduleInstallers() const { return moduleInstallers_; }

private:
    bool VerifyModules();
    void InstallModules();

    ICoroutineProvider& root_;
    std::unique_ptr<Inject::InjectionBinder> injectionBinder_;
    std::unique_ptr<Inject::CommandBinder> commandBinder_;
    std::vector<std::unique_ptr<IModuleInstaller>> moduleInstallers_;
};

}  // namespace Brisendo::Core
