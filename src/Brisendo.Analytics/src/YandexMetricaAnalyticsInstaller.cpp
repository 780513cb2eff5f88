#include <Brisendo.Analytics/Interfaces.h>
#include <Brisendo.Analytics/PlatformInstallers.h>
#include <Brisendo.Analytics/YandexMetricaAnalyticsPlatform.h>

namespace Brisendo::Analytics {
namespace {

class YandexMetricaInitializer final : public Core::IModuleInitializer {
public:
    void InjectFrom(Inject::InjectionBinder& binder) override {
        Registry = binder.GetInstance<IAnalyticsPlatformRegistry>();
    }
    // The SDK is activated by its own component in the scene: its start is already finished here.
    void Prepare() override {
        Registry->RegisterPlatform(std::make_shared<YandexMetricaAnalyticsPlatform>());
    }

    std::shared_ptr<IAnalyticsPlatformRegistry> Registry;
};

}  // namespace

std::shared_ptr<Core::IModuleInitializer> YandexMetricaAnalyticsInstaller::LogicInitializer() {
    return std::make_shared<YandexMetricaInitializer>();
}

}  // namespace Brisendo::Analytics
