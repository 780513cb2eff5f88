/*
 * Gives modules a common base that stores the binders before running their own binding step, and
 * merges their separate checks into one verdict.
 */
#include <Brisendo.Core/ModuleInstaller.h>

namespace Brisendo::Core {

void ModuleInstaller::ExecuteAfterBind(Inject::InjectionBinder& injectionBinder, Inject::CommandBinder& commandBinder) {
    // Stored first, because the parameterless overload called below takes no binders.
    InjectionBinder = &injectionBinder;
    CommandBinder = &commandBinder;
    ExecuteAfterBind();
}

ModuleVerificationResult ModuleInstaller::Verify() {
    std::vector<std::string> errors;
    for (const auto& result : FindModuleErrors()) {
        if (result.Vefified() || !result.Errors()) continue;
        errors.insert(errors.end(), result.Errors()->begin(), result.Errors()->end());
    }
    return errors.empty() ? ModuleVerificationResult::Verified() : ModuleVerificationResult::HasErrors(std::move(errors));
}

// The default is one verified result, so a module without checks passes.
std::vector<ModuleVerificationResult> ModuleInstaller::FindModuleErrors() { return {ModuleVerificationResult::Verified()}; }

}  // namespace Brisendo::Core
