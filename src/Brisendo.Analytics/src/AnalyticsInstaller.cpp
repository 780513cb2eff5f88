#include <Brisendo.Analytics/Analytics.h>
#include <Brisendo.Analytics/AnalyticsInstaller.h>

namespace Brisendo::Analytics {
namespace {

// The hub needs no start-up step; the module still has one, as every module of the table with an
// initializer does, so that the order of start-up steps stays that of the modules.
class AnalyticsInitializer final : public Core::IModuleInitializer {
public:
    void Prepare() override {}
};

}  // namespace

std::shared_ptr<Core::IModuleInitializer> AnalyticsInstaller::LogicInitializer() {
    return std::make_shared<AnalyticsInitializer>();
}

void AnalyticsInstaller::ExecuteAfterBind() {
    auto hub = std::make_shared<Analytics>();
    InjectionBinder->Bind<IAnalytics>().ToValue(hub).CrossContext();
    InjectionBinder->Bind<IAnalyticsPlatformRegistry>().ToValue(hub).CrossContext();
}

}  // namespace Brisendo::Analytics
