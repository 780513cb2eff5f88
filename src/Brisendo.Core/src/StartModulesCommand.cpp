/*
 * Injects and prepares the logic initializers collected by ContextInstallersHolder, one after
 * another.
 */
#include <Brisendo.Core/StartModulesCommand.h>
#include <Engine/Log.h>

namespace Brisendo::Core {

void StartModulesCommand::InjectFrom(Inject::InjectionBinder& binder) {
    Command::InjectFrom(binder);
    ContextInstallersHolder = binder.GetInstance<Core::ContextInstallersHolder>();
    Binder = binder.GetInstance<Inject::InjectionBinder>();
}

void StartModulesCommand::Execute() {
    try {
        for (const auto& initializer : ContextInstallersHolder->LogicInitializer()) {
            // Each initializer is injected just before its own Prepare, so it can receive bindings
            // that earlier initializers added while preparing.
            Binder->Inject(*initializer);
            initializer->Prepare();
        }
    } catch (...) {
        Engine::Log::Error("<color=red>Error occured while starting game modules :( See the next error log for details</color>");
        throw;
    }
}

}  // namespace Brisendo::Core
