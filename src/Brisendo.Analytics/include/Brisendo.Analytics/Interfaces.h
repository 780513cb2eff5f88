#pragma once

#include <Brisendo.Analytics/EventParameters.h>
#include <Brisendo.Analytics/SpendingInfo.h>

#include <memory>
#include <string>
#include <vector>

namespace Brisendo::Analytics {

// What game code reports analytics through.
class IAnalytics {
public:
    virtual ~IAnalytics() = default;
    // To every connected platform.
    virtual void TrackGameEvent(const std::string& eventName, const EventParameters& parameters) = 0;
    // A purchase, to every connected platform.
    virtual void TrackBusinessEvent(const std::string& currency, double amount, const SpendingInfo& info,
                                    const std::string& cartType, const std::string& receiptInApp,
                                    const std::string& transactionId) = 0;
    // Only to the platforms whose tags contain `tag` or the wildcard tag "DebugLog".
    virtual void TrackGameEventWithTag(const std::string& tag, const std::string& eventName,
                                       const EventParameters& parameters) = 0;
};

// One analytics service's adapter: what to forward, rename or drop.
class IAnalyticsPlatform {
public:
    virtual ~IAnalyticsPlatform() = default;
    virtual std::vector<std::string> Tags() const = 0;
    virtual void TrackGameEvent(const std::string& eventName, const EventParameters& parameters) = 0;
    virtual void TrackBusinessEvent(const std::string& currency, double amount, const SpendingInfo& info,
                                    const std::string& cartType, const std::string& receiptInApp,
                                    const std::string& transactionId) = 0;
};

// Where a platform module connects its adapter; safe from any thread.
class IAnalyticsPlatformRegistry {
public:
    virtual ~IAnalyticsPlatformRegistry() = default;
    virtual void RegisterPlatform(std::shared_ptr<IAnalyticsPlatform> platform) = 0;
};

}  // namespace Brisendo::Analytics
