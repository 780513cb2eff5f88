// The hub: which platforms an event reaches, what a failing platform costs the others, and
// registration racing with events.
#include <Brisendo.Analytics/Analytics.h>
#include <TestSupport/LogCapture.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <limits>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace {

using namespace Brisendo::Analytics;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Keeps the names of the events it receives in order of arrival. The list is locked because the
// worker test registers platforms on one thread while another sends events.
class RecordingPlatform : public IAnalyticsPlatform {
public:
    explicit RecordingPlatform(std::vector<std::string> tags) : tags_(std::move(tags)) {}
    std::vector<std::string> Tags() const override { return tags_; }
    void TrackGameEvent(const std::string& eventName, const EventParameters&) override {
        std::lock_guard lock(mutex_);
        events_.push_back(eventName);
    }
    void TrackBusinessEvent(const std::string& currency, double amount, const SpendingInfo& info,
                            const std::string&, const std::string&, const std::string&) override {
        std::lock_guard lock(mutex_);
        // std::to_string writes a double with six decimals, so 0.99 becomes "0.990000" in the
        // expected text.
        events_.push_back("purchase " + info.ToString() + " " + std::to_string(amount) + " " + currency);
    }
    std::vector<std::string> events() const {
        // The copy is made under the lock, so a test can inspect it without holding the platform's
        // mutex.
        std::lock_guard lock(mutex_);
        return events_;
    }

private:
    std::vector<std::string> tags_;
    mutable std::mutex mutex_;
    std::vector<std::string> events_;
};

// Fails in both kinds of event with different messages, so the log shows which call each error
// came from. It carries a tag so that tagged events reach it too.
class ThrowingPlatform : public IAnalyticsPlatform {
public:
    std::vector<std::string> Tags() const override { return {"appsflyer"}; }
    void TrackGameEvent(const std::string&, const EventParameters&) override {
        throw std::runtime_error("sdk crashed");
    }
    void TrackBusinessEvent(const std::string&, double, const SpendingInfo&, const std::string&,
                            const std::string&, const std::string&) override {
        throw std::runtime_error("store gone");
    }
};

Analytics NotATestLab() {
    // The hub asks this callable whether it runs on a test lab device; answering no lets platforms
    // connect.
    return Analytics([] { return false; });
}

TEST(AnalyticsHub, ATagReachesThePlatformsThatCarryItAndTheWildcardOnes) {
    struct Case {
        const char* tag;
        std::vector<std::string> reached;  // by platform name
    };
    // Each service can be reached by either of its two tags, so "af" and "appsflyer" give the same
    // result. Matching respects case: "Appsflyer" finds no service and, like an unknown tag,
    // reaches just the platform tagged DebugLog.
    const std::vector<Case> cases = {
        {"appsflyer", {"af", "debug"}}, {"af", {"af", "debug"}},       {"facebook", {"fb", "debug"}},
        {"am", {"am", "debug"}},        {"firebase", {"fr", "debug"}}, {"Appsflyer", {"debug"}},
        {"nobody", {"debug"}},
    };
    for (const auto& c : cases) {
        // A new hub and new platforms for each case keep earlier events out of the lists.
        Analytics hub = NotATestLab();
        // A vector keeps the order in which platforms are registered and later checked, so the
        // expected lists must name them in that order, with debug last.
        std::vector<std::pair<std::string, std::shared_ptr<RecordingPlatform>>> platforms = {
            {"am", std::make_shared<RecordingPlatform>(std::vector<std::string>{"appmetrica", "am"})},
            {"af", std::make_shared<RecordingPlatform>(std::vector<std::string>{"af", "appsflyer"})},
            {"fb", std::make_shared<RecordingPlatform>(std::vector<std::string>{"facebook", "fb"})},
            {"fr", std::make_shared<RecordingPlatform>(std::vector<std::string>{"firebase", "fr"})},
            {"debug", std::make_shared<RecordingPlatform>(std::vector<std::string>{"DebugLog"})},
        };
        for (auto& [name, platform] : platforms) hub.RegisterPlatform(platform);
        hub.TrackGameEventWithTag(c.tag, "GameStart", {{"attempt", 1}});
        hub.TrackGameEvent("TotalSeconds", {});
        std::vector<std::string> reached;
        for (auto& [name, platform] : platforms) {
            const auto events = platform->events();
            // The list is searched, not compared whole, because the untagged event is in it as
            // well.
            if (std::find(events.begin(), events.end(), "GameStart") != events.end()) reached.push_back(name);
            // The untagged event reaches everyone.
            EXPECT_EQ(events.back(), "TotalSeconds") << name;
        }
        EXPECT_EQ(reached, c.reached) << c.tag;
    }
}

TEST(AnalyticsHub, APlatformThatThrowsIsLoggedAndTheOthersStillReceiveTheEvent) {
    TestSupport::LogCapture log;
    Analytics hub = NotATestLab();
    // One platform stands before the failing one and one behind it. The one behind would miss its
    // events if an exception ended the delivery loop.
    auto before = std::make_shared<RecordingPlatform>(std::vector<std::string>{"appsflyer"});
    auto after = std::make_shared<RecordingPlatform>(std::vector<std::string>{"appsflyer"});
    hub.RegisterPlatform(before);
    hub.RegisterPlatform(std::make_shared<ThrowingPlatform>());
    hub.RegisterPlatform(after);

    hub.TrackGameEventWithTag("appsflyer", "GameOver", {});
    hub.TrackBusinessEvent("USD", 0.99, SpendingInfo("coins", "pack1"), "shop", "receipt", "t1");

    EXPECT_THAT(after->events(), ElementsAre("GameOver", "purchase 'coins':'pack1' 0.990000 USD"));
    // The failure must cost neither neighbour anything, so both lists have to be the same.
    EXPECT_EQ(before->events(), after->events());
    // The message holds the class name, so renaming ThrowingPlatform means changing the expected
    // texts too.
    EXPECT_TRUE(log.Contains("Exception in TrackGameEvent of ThrowingPlatform: sdk crashed"))
        << testing::PrintToString(log.texts());
    EXPECT_TRUE(log.Contains("Exception in TrackBusinessEvent of ThrowingPlatform: store gone"));
}

TEST(AnalyticsHub, WithoutPlatformsEveryEventEndsInTheWarning) {
    TestSupport::LogCapture log;
    Analytics hub = NotATestLab();
    hub.TrackGameEvent("GameStart", {});
    hub.TrackGameEventWithTag("firebase", "GameStart", {});
    hub.TrackBusinessEvent("USD", 1.0, SpendingInfo("coins", "pack1"), "", "", "t1");
    // Only warnings are collected, so lines of other levels cannot disturb the count. Three calls
    // must give three warnings: the hub repeats the message for each event and does not fall
    // silent after the first.
    std::vector<std::string> warnings;
    for (const auto& line : log.lines()) {
        if (line.level == Engine::LogLevel::Warning) warnings.push_back(line.text);
    }
    EXPECT_THAT(warnings, ElementsAre("No analytics platforms connected", "No analytics platforms connected",
                                      "No analytics platforms connected"));
}

TEST(AnalyticsHub, OnATestLabDeviceNoPlatformIsConnected) {
    TestSupport::LogCapture log;
    // Registering is not an error on such a device: the platform is left out, and the event then
    // ends in the same warning as on a hub with no platforms.
    Analytics hub([] { return true; });
    auto platform = std::make_shared<RecordingPlatform>(std::vector<std::string>{"DebugLog"});
    hub.RegisterPlatform(platform);
    hub.TrackGameEvent("GameStart", {});
    EXPECT_THAT(hub.Platforms(), IsEmpty());
    EXPECT_THAT(platform->events(), IsEmpty());
    EXPECT_TRUE(log.Contains("No analytics platforms connected"));
}

TEST(AnalyticsHub, APurchaseOfNoFiniteAmountIsRefusedWithAClearError) {
    TestSupport::LogCapture log;
    Analytics hub = NotATestLab();
    // Purchases are sent without a tag, so this platform needs none.
    auto platform = std::make_shared<RecordingPlatform>(std::vector<std::string>{});
    hub.RegisterPlatform(platform);
    // Neither value is a finite number: NaN equals nothing, itself included, and infinity passes a
    // plain check for being positive, so the two need a test for finiteness.
    for (const double amount : {std::nan(""), std::numeric_limits<double>::infinity()}) {
        hub.TrackBusinessEvent("USD", amount, SpendingInfo("coins", "pack1"), "", "", "t1");
    }
    EXPECT_THAT(platform->events(), IsEmpty());
    // Exactly one error for each of the two refused purchases.
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 2u);
    EXPECT_TRUE(log.ContainsPart("the purchase of 'coins':'pack1' is not reported"));
}

// Platforms connect when their SDK has started, which may be on a worker thread, while the game
// sends events from the main thread (run under the address sanitizer, a torn list would show).
TEST(AnalyticsHub, PlatformsRegisterFromAWorkerWhileEventsAreSent) {
    Analytics hub = NotATestLab();
    auto first = std::make_shared<RecordingPlatform>(std::vector<std::string>{"firebase"});
    hub.RegisterPlatform(first);
    constexpr int kRegistrations = 200;
    constexpr int kEvents = 2000;
    std::vector<std::shared_ptr<RecordingPlatform>> late;
    // The platforms are created before the worker starts, so the worker's loop does nothing but
    // register, which makes it more likely to overlap with the events.
    for (int i = 0; i < kRegistrations; ++i)
        late.push_back(std::make_shared<RecordingPlatform>(std::vector<std::string>{"firebase"}));
    // Holds the worker back until the main thread is about to send, since starting a thread takes
    // time and one side could otherwise finish before the other begins.
    std::atomic<bool> go{false};
    std::thread worker([&] {
        while (!go.load()) std::this_thread::yield();
        for (auto& platform : late) hub.RegisterPlatform(platform);
    });
    go.store(true);
    // Events are sent from this thread alone, so the totals below are exact whatever the worker's
    // timing.
    for (int i = 0; i < kEvents; ++i) hub.TrackGameEventWithTag("firebase", "JumpOne", {{"attempt", i}});
    // The worker is joined before the last event, so each platform is registered by then and must
    // receive it. That also guarantees that no list is empty.
    worker.join();
    hub.TrackGameEvent("TotalSeconds", {});

    // The first platform was there from the start, so it gets all 2000 tagged events and the final
    // one, 2001 in total.
    EXPECT_EQ(first->events().size(), static_cast<std::size_t>(kEvents + 1));
    ASSERT_EQ(hub.Platforms().size(), static_cast<std::size_t>(kRegistrations + 1));
    // A platform registered later never received more than one registered earlier.
    std::size_t previous = first->events().size();
    // How many events a late platform gets depends on timing, but the order does not: platforms
    // join one after another and stay. One that joins after 500 events gets at most 1500 + 1, and
    // the next one no more than that.
    for (auto& platform : late) {
        const auto events = platform->events();
        ASSERT_FALSE(events.empty());
        EXPECT_EQ(events.back(), "TotalSeconds");
        EXPECT_LE(events.size(), previous);
        previous = events.size();
    }
}

TEST(AnalyticsHub, APlatformMayConnectAnotherWhileItReceivesAnEvent) {
    Analytics hub = NotATestLab();
    auto joined = std::make_shared<RecordingPlatform>(std::vector<std::string>{});
    // Registers another platform from inside a delivery. This works only if the hub neither holds
    // a non-recursive lock during the calls nor walks a list that registering changes.
    class Connecting : public RecordingPlatform {
    public:
        Connecting(Analytics& hub, std::shared_ptr<IAnalyticsPlatform> next)
            : RecordingPlatform({}), hub_(hub), next_(std::move(next)) {}
        void TrackGameEvent(const std::string& name, const EventParameters& parameters) override {
            RecordingPlatform::TrackGameEvent(name, parameters);
            // The exchange empties the pointer before the hub is called, so the second event does
            // not register the same platform again.
            if (next_) hub_.RegisterPlatform(std::exchange(next_, nullptr));
        }

    private:
        // A reference suffices, and it creates no ownership cycle with the hub that holds this
        // platform.
        Analytics& hub_;
        std::shared_ptr<IAnalyticsPlatform> next_;
    };
    hub.RegisterPlatform(std::make_shared<Connecting>(hub, joined));
    hub.TrackGameEvent("GameStart", {});
    hub.TrackGameEvent("GameOver", {});
    // Events sent before a platform connected are not delivered to it later.
    EXPECT_THAT(joined->events(), ElementsAre("GameOver"));
}

}  // namespace
