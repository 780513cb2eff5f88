// The four adapters over the SDK stand-ins: what each service receives, read back from the files the
// stand-ins write in the data directory.
#include <Brisendo.Analytics/Analytics.h>
#include <Brisendo.Analytics/AppsFlyerPlatform.h>
#include <Brisendo.Analytics/FacebookAnalyticsPlatform.h>
#include <Brisendo.Analytics/FirebaseAnalyticsPlatform.h>
#include <Brisendo.Analytics/YandexMetricaAnalyticsPlatform.h>
#include <Engine/Runtime.h>
#include <Sdk/AnalyticsServices.h>
#include <TestSupport/TempDir.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "AnalyticsFiles.h"

namespace {

using namespace Brisendo::Analytics;
using AnalyticsTests::EventLines;
using AnalyticsTests::Lines;
using nlohmann::json;

// A hub with the four adapters over a live runtime. A test sends through the hub, calls WriteOut,
// and then reads the files in the data directory; without WriteOut, events could still sit in a
// buffer.
struct Services : testing::Test {
    TestSupport::TempDir data;
    std::unique_ptr<Engine::Runtime> runtime;
    Analytics hub{[] { return false; }};

    void SetUp() override {
        Engine::RuntimeOptions options;
        options.dataDirectory = data.path();
        runtime = std::make_unique<Engine::Runtime>(options);
        Sdk::FacebookSdk::Reset();
        // Initialisation finishes through work queued on the main thread. Draining that queue
        // completes it without running a frame, so Facebook accepts events from the start of each
        // test.
        Sdk::FacebookSdk::Init({});
        runtime->mainThread().Drain();
        hub.RegisterPlatform(std::make_shared<YandexMetricaAnalyticsPlatform>());
        hub.RegisterPlatform(std::make_shared<AppsFlyerPlatform>());
        hub.RegisterPlatform(std::make_shared<FacebookAnalyticsPlatform>());
        hub.RegisterPlatform(std::make_shared<FirebaseAnalyticsPlatform>());
    }
    // Same order as the start-up needs in reverse: the journal closes first, the runtime goes
    // last, and the data directory outlives both as a member.
    void TearDown() override {
        Sdk::AnalyticsJournal::CloseCurrent();
        Sdk::FacebookSdk::Reset();
        runtime.reset();
    }
    // What the services have written so far, buffers included.
    void WriteOut() { Sdk::AnalyticsJournal::Current()->Flush(); }
};

TEST_F(Services, APurchaseReachesEachServiceInItsOwnShape) {
    hub.TrackBusinessEvent("USD", 0.99, SpendingInfo("coins", "pack1"), "shop", "receipt-data", "t1");
    WriteOut();

    const auto appsFlyer = Lines(data.path(), "appsflyer");
    // Guards the two index accesses that follow.
    ASSERT_EQ(appsFlyer.size(), 2u);
    EXPECT_EQ(appsFlyer[0], json::parse(R"({"call":"setCurrencyCode","currency":"USD"})"));
    EXPECT_EQ(appsFlyer[1], json::parse(R"({"call":"sendEvent","event":"af_purchase","values":{
        "af_currency":"USD","af_revenue":"0.99","af_quantity":"1","af_content_type":"coins",
        "af_content_id":"pack1","af_receipt_id":"t1"}})"));

    // Contains is used instead of an exact list because SetUp's initialisation also writes to the
    // Facebook file.
    EXPECT_THAT(Lines(data.path(), "facebook"),
                testing::Contains(json::parse(R"({"call":"LogPurchase","amount":0.99,"currency":"USD",
                    "parameters":{"coins":"pack1","fb_transaction_id":"t1"}})")));

    EXPECT_THAT(
        Lines(data.path(), "appmetrica"),
        testing::ElementsAre(json::parse(R"({"call":"ReportRevenue","price":0.99,"currency":"USD"})")));
    EXPECT_TRUE(Lines(data.path(), "firebase").empty());
}

TEST_F(Services, EachServiceGetsTheParameterKindsItTakes) {
    // The total of 5000000000 is above the 32-bit limit of 2147483647, so a narrowing conversion
    // in an adapter would change the expected number.
    hub.TrackGameEvent("GameOver", {{"attempt", std::int32_t{3}},
                                    {"total", std::int64_t{5000000000}},
                                    {"turboFullness", 0.7f},
                                    {"ratio", 0.25},
                                    {"triple", true},
                                    {"result", std::string("win")},
                                    {"damage", Brisendo::Currencies::Amount(1234.0)}});
    WriteOut();

    // at(0) throws when the event was not written, which fails the test instead of reading past
    // the end.
    const json firebase = EventLines(data.path(), "firebase", "GameOver").at(0)["parameters"];
    // Firebase keeps numbers but takes the boolean as the text "True". The float must arrive as
    // 0.7: plain widening of 0.7f to double would give about 0.69999999 and the comparison would
    // fail.
    EXPECT_EQ(firebase, json::parse(R"({"attempt":3,"total":5000000000,"turboFullness":0.7,"ratio":0.25,
        "triple":"True","result":"win","damage":"1.23k"})"));
    // The JSON comparison treats 3 and 3.0 as equal, so the integer type needs its own check.
    EXPECT_TRUE(firebase["attempt"].is_number_integer());

    // AppsFlyer takes text only, so even the numbers are expected in quotes.
    const json appsFlyer = EventLines(data.path(), "appsflyer", "GameOver").at(0)["values"];
    EXPECT_EQ(appsFlyer,
              json::parse(R"({"attempt":"3","total":"5000000000","turboFullness":"0.7","ratio":"0.25",
        "triple":"True","result":"win","damage":"1.23k"})"));

    // AppMetrica and Facebook share one expectation: numbers and the boolean keep their JSON
    // types, while the currency amount 1234 is still shortened to the text "1.23k".
    const json expected = json::parse(R"({"attempt":3,"total":5000000000,"turboFullness":0.7,"ratio":0.25,
        "triple":true,"result":"win","damage":"1.23k"})");
    EXPECT_EQ(EventLines(data.path(), "appmetrica", "GameOver").at(0)["parameters"], expected);
    const json facebook = EventLines(data.path(), "facebook", "GameOver").at(0);
    EXPECT_EQ(facebook["parameters"], expected);
    // An ordinary game event carries no sum for Facebook to add up.
    EXPECT_TRUE(facebook["valueToSum"].is_null());
}

// The event goes to the hub without a tag, so AppsFlyer's own adapter has to drop it. Its file
// stays completely empty.
TEST_F(Services, TotalSecondsReachesEveryServiceButAppsFlyer) {
    hub.TrackGameEvent("TotalSeconds", {{"totalNow", 15}});
    WriteOut();
    EXPECT_EQ(EventLines(data.path(), "appmetrica", "TotalSeconds").size(), 1u);
    EXPECT_EQ(EventLines(data.path(), "facebook", "TotalSeconds").size(), 1u);
    EXPECT_EQ(EventLines(data.path(), "firebase", "TotalSeconds").size(), 1u);
    EXPECT_TRUE(Lines(data.path(), "appsflyer").empty());
}

// AppMetrica keeps events in its buffer; the level funnel is sent at once, taking what waits with it.
TEST_F(Services, AppMetricaSendsItsBufferAtTheStartAndEndOfALevelOnly) {
    auto journal = Sdk::AnalyticsJournal::Current();
    // Counts what the journal still holds in memory for AppMetrica, so each step can be checked
    // without reading the file.
    const auto held = [&] { return journal->HeldCount(Sdk::AppMetrica::Service); };
    // The tag limits delivery to the AppMetrica adapter.
    hub.TrackGameEventWithTag("appmetrica", "upgrade", {});
    hub.TrackGameEventWithTag("appmetrica", "video_ads_watch", {});
    EXPECT_EQ(held(), 2u);
    hub.TrackGameEventWithTag("appmetrica", "level_start", {{"level", 1}});
    // The count drops from 2 to 0, not to 1: level_start leaves together with the two events that
    // waited.
    EXPECT_EQ(held(), 0u);
    // An event between the two level events is held again, so the sending depends on the event and
    // not on a level being in progress.
    hub.TrackGameEventWithTag("appmetrica", "GameStart", {});
    EXPECT_EQ(held(), 1u);
    hub.TrackGameEventWithTag("appmetrica", "level_finish", {{"result", std::string("lose")}});
    EXPECT_EQ(held(), 0u);
    WriteOut();
    // The file order equals the order of sending, which shows that sending early does not let an
    // event overtake those already waiting.
    std::vector<std::string> order;
    for (const auto& line : Lines(data.path(), "appmetrica")) order.push_back(line["event"]);
    EXPECT_THAT(order, testing::ElementsAre("upgrade", "video_ads_watch", "level_start", "GameStart",
                                            "level_finish"));
}

TEST_F(Services, FacebookSendsNothingUntilItsSdkIsInitialised) {
    // Undoes the initialisation done in SetUp while the adapter stays registered with the hub.
    Sdk::FacebookSdk::Reset();
    hub.TrackGameEventWithTag("facebook", "GameStart", {});
    hub.TrackBusinessEvent("USD", 0.99, SpendingInfo("coins", "pack1"), "", "", "t1");
    WriteOut();
    // Looks for the absence of the two calls instead of an empty file, because SetUp has already
    // had the SDK initialised and that leaves lines of its own.
    for (const auto& line : Lines(data.path(), "facebook")) EXPECT_NE(line["call"], "LogAppEvent");
    for (const auto& line : Lines(data.path(), "facebook")) EXPECT_NE(line["call"], "LogPurchase");
}

}  // namespace
