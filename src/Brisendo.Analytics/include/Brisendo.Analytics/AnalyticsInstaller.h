#pragma once

#include <Brisendo.Core/ModuleInstaller.h>

#include <memory>
#include <string>

namespace Brisendo::Analytics {

class Analytics;

// The hub's module ("Brisendo.Analytics"): one Analytics, served as IAnalytics and as
// IAnalyticsPlatformRegistry. It binds before the platform modules (High), so that they can register
// during their own binding step.
class AnalyticsInstaller : public Core::ModuleInstaller {
public:
    std::string Name() const override { return "Brisendo.Analytics"; }
    Core::Priority Priority() const override { return Core::Priority::High; }
    std::shared_ptr<Core::IModuleInitializer> LogicInitializer() override;

protected:
    void ExecuteAfterBind() override;
};

}  // namespace Brisendo::Analytics
