/*
 * Builds the list of module installers for one build type and brings the application up through
 * them. The constructor creates the binders and fills moduleInstallers_, sorted by priority; Start
 * then binds the framework's objects, verifies the modules, installs them, publishes the binder
 * and dispatches StartApp, in that order. A verification error ends Start before anything is
 * installed, while an error from a context installer is logged and the rest go on.
 */
#include <Brisendo.Core/AppContext.h>
#include <Brisendo.Core/ContextInstallersHolder.h>
#include <Brisendo.Core/ICoroutineProvider.h>
#include <Brisendo.Core/StartApp.h>
#include <Engine/Log.h>
#include <Inject/Context.h>

#include <algorithm>

namespace Brisendo::Core {

AppContext::AppContext(ICoroutineProvider& root, const Registry& registry, BuildType buildType)
    : root_(root),
      injectionBinder_(std::make_unique<Inject::InjectionBinder>()),
      commandBinder_(std::make_unique<Inject::CommandBinder>(*injectionBinder_)) {
    // The factory runs before the build type is known to match, because the installer object
    // itself reports which types it supports; one that doesn't match is not kept.
    for (const InstallerRegistration* registration : registry.Enumerate()) {
        auto installer = registration->factory(registry);
        if (Contains(installer->SupportedBuildType(), buildType)) moduleInstallers_.push_back(std::move(installer));
    }
    // Lower priority values come first, and the stable sort keeps the registry's order among
    // equals: A(2), B(1), C(2) becomes B, A, C.
    std::stable_sort(moduleInstallers_.begin(), moduleInstallers_.end(), [](const auto& a, const auto& b) {
        return static_cast<int>(a->Priority()) < static_cast<int>(b->Priority());
    });
    std::string names;
    for (const auto& installer : moduleInstallers_) {
        if (!names.empty()) names += ", ";
        names += installer->Name();
    }
    Engine::Log::Info("<color=green>Active modules ordered by priority: " + names + "</color>");
}

AppContext::~AppContext() {
    // The published context is cleared only if it is still this object's binder, so a context
    // published by another owner stays in place.
    if (Inject::Context::Current() == injectionBinder_.get()) Inject::Context::Clear();
    // Commands and their subscriptions go before the objects they were made from.
    commandBinder_.reset();
    injectionBinder_.reset();
}

void AppContext::Start() {
    // The framework's own bindings: the binders themselves, the routine host and the start signal.
    injectionBinder_->Bind<Inject::InjectionBinder>().ToValue(*injectionBinder_);
    injectionBinder_->Bind<Inject::CommandBinder>().ToValue(*commandBinder_);
    injectionBinder_->Bind<ICoroutineProvider>().ToValue(root_);
    injectionBinder_->Bind<StartApp>().ToSingleton();

    // Stopping here leaves the binder unpublished and StartApp undispatched, so no start-up
    // sequence runs on a partly configured set of modules.
    if (!VerifyModules()) return;
    InstallModules();

    Inject::Context::Publish(*injectionBinder_);
    injectionBinder_->GetInstance<StartApp>()->Dispatch();
}

bool AppContext::VerifyModules() {
    std::vector<std::string> errors;
    for (const auto& installer : moduleInstallers_) {
        // A verifier that fails to answer has not verified its module.
        try {
            IModuleVerifier* verifier = installer->Verifier();
            if (verifier == nullptr) throw std::runtime_error("it has no verifier");
            const ModuleVerificationResult result = verifier->Verify();
            if (!result.Vefified() && result.Errors()) errors.insert(errors.end(), result.Errors()->begin(), result.Errors()->end());
        } catch (...) {
            errors.push_back("Verification of " + installer->Name() + " failed: " + Engine::Log::Describe(std::current_exception()));
        }
    }
    // The decision waits until the loop has asked all the verifiers, so one launch reports the
    // problems of all the modules together.
    if (errors.empty()) return true;
    Engine::Log::Error("<color=red>Some modules wasn't set up correctly, please read next messages and fix them:</color>");
    for (const auto& error : errors) Engine::Log::Info("<color=red>" + error + "</color>");
    return false;
}

void AppContext::InstallModules() {
    std::vector<IModuleInstaller*> installers;
    for (const auto& installer : moduleInstallers_) installers.push_back(installer.get());
    // Building the holder asks all the installers for their logic initializers, so those calls
    // happen before the first ExecuteAfterBind below. The raw pointers stay owned by
    // moduleInstallers_.
    injectionBinder_->Bind<ContextInstallersHolder>()
        .ToValue(std::make_shared<ContextInstallersHolder>(installers))
        .CrossContext();

    for (IModuleInstaller* installer : installers) {
        try {
            IContextInstaller* contextInstaller = installer->ContextInstaller();
            if (contextInstaller == nullptr) {
                throw std::runtime_error("Context installer in " + installer->Name() + " is null, not installing");
            }
            // Injection comes first so that the context installer has its own dependencies when it
            // starts adding bindings.
            injectionBinder_->Inject(*contextInstaller);
            contextInstaller->ExecuteAfterBind(*injectionBinder_, *commandBinder_);
        } catch (...) {
            // Whatever an installer throws, the other modules are still installed.
            Engine::Log::Error("Error installing " + installer->Name() + " module. Exception details:\r\n" +
                               Engine::Log::Describe(std::current_exception()));
        }
    }
}

}  // namespace Brisendo::Core
