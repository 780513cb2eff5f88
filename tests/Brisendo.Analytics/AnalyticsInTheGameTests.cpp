// The analytics modules in the booted game: the services' files are in the data directory, and
// what the services still buffered is written when the program ends.
#include <App/AnalyticsSummary.h>
#include <App/GameHost.h>
#include <Brisendo.Analytics/Interfaces.h>
#include <Brisendo.Core/AppRoot.h>
#include <TestSupport/LogCapture.h>
#include <TestSupport/TempDir.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "AnalyticsFiles.h"

namespace {

TEST(AnalyticsInTheGame, TheServicesFilesHoldTheGamesEventsOnceTheProgramHasEnded) {
    TestSupport::TempDir data;
    // The flag is static and outlives a host, so it is cleared before this boot and again
    // afterwards to keep one test from affecting the next.
    Brisendo::Core::AppRoot::Inited = false;
    {
        // The host lives in this inner block because its destruction is what ends the program
        // here; the files are read only after it.
        App::HostOptions options;
        options.headless = true;
        options.dataDirectory = data.path();
        options.assetsDirectory = JETFALL_ASSETS_DIR;
        // Declared before the host, so it still captures what is logged while the host is
        // destroyed.
        TestSupport::LogCapture log;
        App::GameHost host(options);
        host.Boot();
        for (int i = 0; i < 240; ++i) host.RunFrame();
        auto* root = host.runtime().FindObjectOfType<Brisendo::Core::AppRoot>();
        ASSERT_TRUE(root && root->context());
        auto analytics = root->context()->injectionBinder().GetInstance<Brisendo::Analytics::IAnalytics>();
        // An event AppMetrica keeps in its buffer until the program ends.
        analytics->TrackGameEventWithTag("appmetrica", "upgrade", {{"level", 2}});
        analytics->TrackGameEventWithTag("firebase", "GameStart", {{"attempt", 1}});
        EXPECT_FALSE(log.Contains("No analytics platforms connected"));
    }
    Brisendo::Core::AppRoot::Inited = false;
    EXPECT_EQ(AnalyticsTests::EventLines(data.path(), "appmetrica", "upgrade").size(), 1u);
    // The test never sends this event itself; it comes from the running game.
    EXPECT_EQ(AnalyticsTests::EventLines(data.path(), "firebase", "app_open").size(), 1u);
    EXPECT_EQ(AnalyticsTests::EventLines(data.path(), "firebase", "GameStart").size(), 1u);
    // Services without events are still listed. Event names sort with capitals before small
    // letters, which puts GameStart ahead of app_open.
    EXPECT_EQ(App::AnalyticsSummary(data.path() / "analytics"),
              "appmetrica\n  upgrade 1\n"
              "appsflyer\n  (no events)\n"
              "facebook\n  (no events)\n"
              "firebase\n  GameStart 1\n  app_open 1\n");
}

TEST(AnalyticsSummaryTool, CountsEachEventPerServiceAndShowsDamagedLines) {
    TestSupport::TempDir data;
    std::filesystem::create_directories(data.path() / "analytics");
    // The stream is a temporary, closed at the end of the statement, so the file is complete
    // before the summary reads it. Its last line is cut off on purpose: it is counted as
    // unreadable, and the three good lines still give JumpOne 2 and GameStart 1.
    std::ofstream(data.path() / "analytics" / "firebase.jsonl")
        << R"({"call":"LogEvent","event":"JumpOne","parameters":{}})"
        << "\n"
        << R"({"call":"LogEvent","event":"GameStart","parameters":{}})"
        << "\n"
        << R"({"call":"LogEvent","event":"JumpOne","parameters":{}})"
        << "\n"
        << R"({"call":"LogEv)"
        << "\n";
    // A file with another extension must not appear as a service.
    std::ofstream(data.path() / "analytics" / "notes.txt") << "not a service\n";
    EXPECT_EQ(App::AnalyticsSummary(data.path() / "analytics"),
              "firebase\n  GameStart 1\n  JumpOne 2\n  (unreadable lines) 1\n");
    // A directory that does not exist gives a message, not an exception.
    EXPECT_EQ(App::AnalyticsSummary(data.path() / "nowhere"),
              "No analytics events recorded in " + (data.path() / "nowhere").string() + "\n");
}

}  // namespace
