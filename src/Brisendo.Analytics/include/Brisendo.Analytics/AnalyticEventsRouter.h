#pragma once

#include <Brisendo.Analytics/Interfaces.h>
#include <Inject/InjectionBinder.h>

#include <memory>

namespace Brisendo::Analytics {

// The base of the routers that turn game signals into analytics events. Once its injection points
// are filled it subscribes (Init); a subclass fills its own points after calling InjectFrom here.
class AnalyticEventsRouter : public virtual Inject::IInjectable {
public:
    std::shared_ptr<IAnalytics> Analytics;

    void InjectFrom(Inject::InjectionBinder& binder) override {
        Analytics = binder.GetInstance<IAnalytics>();
    }
    // Post-construct steps cannot be skipped by a subclass: it overrides Subscribe instead.
    void PostConstruct() final { Init(); }
    void Init() { Subscribe(); }

    virtual void Subscribe() = 0;
    virtual void Unsubscribe() = 0;
};

}  // namespace Brisendo::Analytics
