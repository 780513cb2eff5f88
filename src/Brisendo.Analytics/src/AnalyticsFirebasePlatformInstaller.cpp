/*
 * Logs Firebase's app-open event and then connects the Firebase adapter to the hub. InjectFrom has
 * to run before Prepare, which uses the registry it stored.
 */
#include <Brisendo.Analytics/FirebaseAnalyticsPlatform.h>
#include <Brisendo.Analytics/Interfaces.h>
#include <Brisendo.Analytics/PlatformInstallers.h>
#include <Engine/Guard.h>
#include <Sdk/AnalyticsServices.h>

namespace Brisendo::Analytics {
namespace {

class FirebaseInitializer final : public Core::IModuleInitializer {
public:
    void InjectFrom(Inject::InjectionBinder& binder) override {
        Registry = binder.GetInstance<IAnalyticsPlatformRegistry>();
    }
    void Prepare() override {
        Engine::Guarded("AnalyticsFirebasePlatformInstaller", "Prepare",
                        [] { Sdk::FirebaseAnalytics::LogEvent(Sdk::FirebaseAnalytics::EventAppOpen); });
        // Outside the guard, so a failed app-open event does not cost the adapter its connection.
        Registry->RegisterPlatform(std::make_shared<FirebaseAnalyticsPlatform>());
    }

    std::shared_ptr<IAnalyticsPlatformRegistry> Registry;
};

}  // namespace

std::shared_ptr<Core::IModuleInitializer> AnalyticsFirebasePlatformInstaller::LogicInitializer() {
    return std::make_shared<FirebaseInitializer>();
}

}  // namespace Brisendo::Analytics
