/*
 * Applies a configuration value by handing its text to the caller's action, first from Primary
 * and, if anything goes wrong there, from Secondary. Reading the text and running the action count
 * as one attempt, so an action that rejects the primary text also leads to the secondary.
 */
#include <Brisendo.Configs/BackedUpConfigApplier.h>
#include <Brisendo.Configs/ConfigErrors.h>

#include <Engine/Log.h>

namespace Brisendo::Configs {

namespace {

// A missing provider becomes an exception, so an unset Primary simply moves on to Secondary.
void ApplyFrom(IConfigProvider* provider, const std::string& key, const std::function<void(const std::string&)>& action,
               bool useMultiConfig) {
    if (provider == nullptr) throw NullReferenceError("The configuration provider for key " + key + " is not set");
    action(useMultiConfig ? provider->GetMultiConfigOf(key) : provider->GetConfigOf(key));
}

std::string Describe(const std::string& which, const std::string& key, bool useMultiConfig, const std::exception_ptr& error) {
    return "Exception while applying " + which + " config values for key " + key + ", mc: " + (useMultiConfig ? "True" : "False") +
           ":\r\n" + DescribeError(error);
}

}  // namespace

// The action may run twice, so it must tolerate having failed part-way on the primary text.
void BackedUpConfigApplier::ApplyConfigOf(const std::string& key, const std::function<void(const std::string&)>& action,
                                          bool useMultiConfig) {
    try {
        ApplyFrom(Primary.get(), key, action, useMultiConfig);
        return;
    } catch (...) {
        Engine::Log::Error(Describe("primary", key, useMultiConfig, std::current_exception()));
    }
    try {
        ApplyFrom(Secondary.get(), key, action, useMultiConfig);
    } catch (...) {
        Engine::Log::Error(Describe("secondary (!!!)", key, useMultiConfig, std::current_exception()));
        // Rethrows the secondary's own exception with its type intact, so a caller can still tell
        // a missing key from other failures.
        throw;
    }
}

}  // namespace Brisendo::Configs
