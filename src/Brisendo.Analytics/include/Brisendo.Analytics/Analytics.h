#pragma once

#include <Brisendo.Analytics/Interfaces.h>

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace Brisendo::Analytics {

// The hub: the connected platforms in registration order, and the fan-out of every event to them.
// Platforms register from any thread (an SDK's initialisation may finish on a worker) while events
// are sent from the main thread: registration publishes a new list and a fan-out works on the list
// it started with, so neither waits for a platform's call and a platform may register from inside one.
// Events sent before a platform registers are not delivered to it later. A platform that throws is
// logged and the others still get the event.
class Analytics final : public IAnalytics, public IAnalyticsPlatformRegistry {
public:
    static constexpr const char* WildcardTag = "DebugLog";

    // Whether this device is an automated test lab's, where no platform is connected; by default
    // the test-lab detector says.
    using TestLabCheck = std::function<bool()>;
    Analytics();
    explicit Analytics(TestLabCheck isTestLab);

    void RegisterPlatform(std::shared_ptr<IAnalyticsPlatform> platform) override;

    void TrackGameEvent(const std::string& eventName, const EventParameters& parameters) override;
    void TrackBusinessEvent(const std::string& currency, double amount, const SpendingInfo& info,
                            const std::string& cartType, const std::string& receiptInApp,
                            const std::string& transactionId) override;
    void TrackGameEventWithTag(const std::string& tag, const std::string& eventName,
                               const EventParameters& parameters) override;

    std::vector<std::shared_ptr<IAnalyticsPlatform>> Platforms() const;

private:
    using PlatformList = std::vector<std::shared_ptr<IAnalyticsPlatform>>;
    std::shared_ptr<const PlatformList> Snapshot() const;
    template <class Call>
    void FanOut(const std::string* tag, const char* operation, const Call& call);

    TestLabCheck isTestLab_;
    mutable std::mutex mutex_;
    std::shared_ptr<const PlatformList> platforms_ = std::make_shared<const PlatformList>();
};

}  // namespace Brisendo::Analytics
