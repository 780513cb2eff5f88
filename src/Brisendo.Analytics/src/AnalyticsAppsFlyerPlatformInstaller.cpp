/*
 * Connects the AppsFlyer adapter to the hub and hands the SDK its account. Verification and the
 * start-up step each load AppsFlyerSettings anew. The adapter is registered during binding, so its
 * connection does not depend on how the SDK start goes.
 */
#include <Brisendo.Analytics/AppsFlyerPlatform.h>
#include <Brisendo.Analytics/AppsFlyerSettings.h>
#include <Brisendo.Analytics/Interfaces.h>
#include <Brisendo.Analytics/PlatformInstallers.h>
#include <Engine/Guard.h>
#include <Sdk/AnalyticsServices.h>

#include <stdexcept>

namespace Brisendo::Analytics {
namespace {

class AppsFlyerInitializer final : public Core::IModuleInitializer {
public:
    void Prepare() override {
        Engine::Guarded("AnalyticsAppsFlyerPlatformInstaller", "Prepare", [] {
            const auto settings = AppsFlyerSettings::Load();
            // Leaves the guarded step before the first SDK call, and the guard reports the
            // message. Settings that loaded but have empty fields pass this point;
            // FindModuleErrors is the step that reports those.
            if (!settings) throw std::runtime_error(AppsFlyerSettings::MissingMessage);
            // The game ships for Android: its key and bundle id are the ones the SDK gets.
            Sdk::AppsFlyer::setDeveloperKey(settings->AndroidDeveloperKey);
            Sdk::AppsFlyer::setAppID(settings->AndroidId);
            const char* callbacks = AnalyticsAppsFlyerPlatformInstaller::CallbackObjectName;
            Sdk::AppsFlyer::initSDK(settings->AndroidDeveloperKey, callbacks);
            Sdk::AppsFlyer::loadConversionData(callbacks);
            Sdk::AppsFlyer::getConversionData(callbacks);
        });
    }
};

}  // namespace

std::shared_ptr<Core::IModuleInitializer> AnalyticsAppsFlyerPlatformInstaller::LogicInitializer() {
    return std::make_shared<AppsFlyerInitializer>();
}

std::vector<Core::ModuleVerificationResult> AnalyticsAppsFlyerPlatformInstaller::FindModuleErrors() {
    std::vector<Core::ModuleVerificationResult> results;
    for (auto& error : AppsFlyerSettings::FindErrors())
        results.push_back(Core::ModuleVerificationResult::HasError(error));
    // The list is never empty: without errors it holds a single Verified entry.
    if (results.empty()) results.push_back(Core::ModuleVerificationResult::Verified());
    return results;
}

void AnalyticsAppsFlyerPlatformInstaller::ExecuteAfterBind() {
    // The registry must be bound by now, which is why the hub's module has High priority.
    InjectionBinder->GetInstance<IAnalyticsPlatformRegistry>()->RegisterPlatform(
        std::make_shared<AppsFlyerPlatform>());
}

}  // namespace Brisendo::Analytics
