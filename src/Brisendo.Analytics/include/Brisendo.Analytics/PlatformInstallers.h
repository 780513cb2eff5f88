#pragma once

#include <Brisendo.Core/ModuleInstaller.h>

#include <memory>
#include <string>
#include <vector>

namespace Brisendo::Analytics {

// The four analytics services' modules. Each starts its service's SDK and connects its adapter to
// the hub (IAnalyticsPlatformRegistry); a failing SDK start is logged and the adapter is still
// connected (for AppsFlyer it already is).

// "Brisendo.Analytics.YandexMetricaPlatform": the AppMetrica SDK starts by itself; the start-up step
// connects the adapter.
class YandexMetricaAnalyticsInstaller : public Core::ModuleInstaller {
public:
    std::string Name() const override { return "Brisendo.Analytics.YandexMetricaPlatform"; }
    std::shared_ptr<Core::IModuleInitializer> LogicInitializer() override;
};

// "Brisendo.Analytics.AppsFlyerPlatform": connects the adapter while binding; the start-up step
// gives the SDK the account of AppsFlyerSettings. The module does not verify without complete
// settings.
class AnalyticsAppsFlyerPlatformInstaller : public Core::ModuleInstaller {
public:
    static constexpr const char* CallbackObjectName = "AppsFlyerTrackerCallbacks";

    std::string Name() const override { return "Brisendo.Analytics.AppsFlyerPlatform"; }
    std::shared_ptr<Core::IModuleInitializer> LogicInitializer() override;

protected:
    std::vector<Core::ModuleVerificationResult> FindModuleErrors() override;
    void ExecuteAfterBind() override;
};

// "Brisendo.Analytics.FacebookPlatform": binds FacebookIdReceived; the start-up step initialises the
// Facebook SDK and connects the adapter once the SDK has answered.
class AnalyticsFacebookPlatformInstaller : public Core::ModuleInstaller {
public:
    std::string Name() const override { return "Brisendo.Analytics.FacebookPlatform"; }
    std::shared_ptr<Core::IModuleInitializer> LogicInitializer() override;

protected:
    void ExecuteAfterBind() override;
};

// "Brisendo.Analytics.FirebasePlatform": the start-up step logs the app-open event and connects the
// adapter.
class AnalyticsFirebasePlatformInstaller : public Core::ModuleInstaller {
public:
    std::string Name() const override { return "Brisendo.Analytics.FirebasePlatform"; }
    std::shared_ptr<Core::IModuleInitializer> LogicInitializer() override;
};

}  // namespace Brisendo::Analytics
