/*
 * Fans analytics calls out to the registered platforms. The tracking methods wrap their arguments
 * in a small call and hand it to FanOut, which takes a snapshot of the platform list and runs the
 * call on its platforms in registration order. Registration replaces the shared list instead of
 * changing it, so the mutex guards just the pointer and is free while platforms do their work.
 */
#include <Brisendo.Analytics/Analytics.h>
#include <Brisendo.Utils/TestLabDetector.h>
#include <Engine/Guard.h>
#include <Engine/Log.h>
#include <Inject/TypeName.h>

#include <algorithm>
#include <cmath>

namespace Brisendo::Analytics {

Analytics::Analytics() : Analytics(&Utils::TestLabDetector::IsRunningInTestLab) {}

Analytics::Analytics(TestLabCheck isTestLab) : isTestLab_(std::move(isTestLab)) {}

void Analytics::RegisterPlatform(std::shared_ptr<IAnalyticsPlatform> platform) {
    if (!platform) return;
    // A test lab's automated runs must not reach the dashboards.
    if (isTestLab_ && isTestLab_()) return;
    // The new platform goes into a copy, so a FanOut that is looping over the older list keeps
    // valid iterators and meets the newcomer on its next call. Copying under the lock keeps two
    // concurrent registrations from losing one of the platforms.
    std::lock_guard lock(mutex_);
    auto next = std::make_shared<PlatformList>(*platforms_);
    next->push_back(std::move(platform));
    platforms_ = std::move(next);
}

std::shared_ptr<const Analytics::PlatformList> Analytics::Snapshot() const {
    std::lock_guard lock(mutex_);
    return platforms_;
}

std::vector<std::shared_ptr<IAnalyticsPlatform>> Analytics::Platforms() const { return *Snapshot(); }

template <class Call>
void Analytics::FanOut(const std::string* tag, const char* operation, const Call& call) {
    const std::shared_ptr<const PlatformList> platforms = Snapshot();
    // This check comes before the tag filter: a tag that matches no connected platform is dropped
    // without the warning.
    if (platforms->empty()) {
        Engine::Log::Warning("No analytics platforms connected");
        return;
    }
    for (const auto& platform : *platforms) {
        // One guard per platform, around Tags() as well as the call, so that a throwing adapter
        // does not keep the later ones from getting the event.
        Engine::Guarded(Inject::ShortTypeName(typeid(*platform)), operation, [&] {
            if (tag != nullptr) {
                const auto tags = platform->Tags();
                // The match is exact and case-sensitive: "fb" reaches the Facebook adapter (tags
                // "facebook" and "fb"), "FB" does not.
                const bool wanted = std::any_of(tags.begin(), tags.end(), [&](const std::string& t) {
                    return t == *tag || t == WildcardTag;
                });
                if (!wanted) return;
            }
            call(*platform);
        });
    }
}

void Analytics::TrackGameEvent(const std::string& eventName, const EventParameters& parameters) {
    FanOut(nullptr, "TrackGameEvent",
           [&](IAnalyticsPlatform& p) { p.TrackGameEvent(eventName, parameters); });
}

void Analytics::TrackBusinessEvent(const std::string& currency, double amount, const SpendingInfo& info,
                                   const std::string& cartType, const std::string& receiptInApp,
                                   const std::string& transactionId) {
    if (!std::isfinite(amount)) {
        // A revenue of NaN or infinity would poison every total of the dashboards.
        Engine::Log::Error("A business event's amount must be a finite number, got " +
                           std::to_string(amount) + "; the purchase of " + info.ToString() +
                           " is not reported");
        return;
    }
    FanOut(nullptr, "TrackBusinessEvent", [&](IAnalyticsPlatform& p) {
        p.TrackBusinessEvent(currency, amount, info, cartType, receiptInApp, transactionId);
    });
}

void Analytics::TrackGameEventWithTag(const std::string& tag, const std::string& eventName,
                                      const EventParameters& parameters) {
    FanOut(&tag, "TrackGameEvent", [&](IAnalyticsPlatform& p) { p.TrackGameEvent(eventName, parameters); });
}

}  // namespace Brisendo::Analytics
