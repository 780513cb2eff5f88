#pragma once

#include <Brisendo.Core/BuildType.h>
#include <Brisendo.Core/ModuleVerificationResult.h>
#include <Brisendo.Core/Priority.h>
#include <Inject/CommandBinder.h>
#include <Inject/Injectable.h>
#include <Inject/InjectionBinder.h>

#include <memory>
#include <string>

namespace Brisendo::Core {

// A module binds its services, signals and commands into the context. Its own injection points are
// filled first, so it may use what modules installed before it have bound.
class IContextInstaller : public virtual Inject::IInjectable {
public:
    virtual void ExecuteAfterBind(Inject::InjectionBinder& injectionBinder, Inject::CommandBinder& commandBinder) = 0;
};

// A module's start-up logic, prepared once during the start-up sequence.
class IModuleInitializer : public virtual Inject::IInjectable {
public:
    virtual void Prepare() = 0;
};

class IModuleVerifier {
public:
    virtual ~IModuleVerifier() = default;
    virtual ModuleVerificationResult Verify() = 0;
};

// What the context asks of a module, in this order.
class IModuleInstaller {
public:
    virtual ~IModuleInstaller() = default;
    virtual IContextInstaller* ContextInstaller() = 0;
    virtual std::shared_ptr<IModuleInitializer> LogicInitializer() = 0;
    virtual IModuleVerifier* Verifier() = 0;
    virtual Core::Priority Priority() const = 0;
    virtual BuildType SupportedBuildType() const = 0;
    virtual std::string Name() const = 0;
};

}  // namespace Brisendo::Core
