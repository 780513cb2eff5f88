// The real program played by its bot for a few runs: the services' files hold each run's funnel,
// and `jetfall analytics summary` counts exactly what the files hold.
#include <TestSupport/TempDir.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <map>
#include <sstream>
#include <string>

#include "GameEventFiles.h"

namespace {

using GameEventFiles::EventNames;
using GameEventFiles::EventsNamed;
using ::testing::Each;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::SizeIs;

struct Result {
    int exitCode;
    std::string output;
};

// The program with the given arguments (no shell words in them); output and errors together.
Result RunProgram(const std::string& arguments) {
    const std::string command =
        std::string("env -u DISPLAY -u WAYLAND_DISPLAY ") + JETFALL_PROGRAM + " " + arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    std::string output;
    std::array<char, 4096> buffer{};
    while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe)) output.append(buffer.data(), n);
    const int status = pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

using Counts = std::map<std::string, std::map<std::string, long>>;

// service -> event -> count, as the summary prints them ("service" lines, then "  event count").
Counts ParseSummary(const std::string& text) {
    Counts counts;
    std::istringstream in(text);
    std::string service;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("  ", 0) != 0) {
            service = line;
            counts[service];
            continue;
        }
        const auto space = line.rfind(' ');
        const std::string event = line.substr(2, space - 2);
        if (event.front() != '(') counts[service][event] = std::stol(line.substr(space + 1));
    }
    return counts;
}

TEST(BotRunEvents, SeveralBotRunsLeaveEachRunsFunnelInTheFilesAndTheSummaryCountsThem) {
    constexpr int kRuns = 4;
    TestSupport::TempDir data;
    const std::string where = " --data-dir " + data.path().string() + " --assets " JETFALL_ASSETS_DIR;
    const Result played = RunProgram("--headless --autoplay " + std::to_string(kRuns) + " --skill 1 --seed 3" + where);
    ASSERT_EQ(played.exitCode, 0) << played.output;

    for (const char* service : GameEventFiles::kTagged) {
        SCOPED_TRACE(service);
        const bool texts = std::string(service) == "appsflyer";
        const auto starts = EventsNamed(data.path(), service, "GameStart");
        ASSERT_THAT(starts, SizeIs(kRuns));
        for (int run = 0; run < kRuns; ++run) {
            EXPECT_EQ(starts[run]["attempt"], texts ? nlohmann::json(std::to_string(run + 1)) : nlohmann::json(run + 1));
        }
        // One jump a run, each the run's first.
        const auto jumps = EventsNamed(data.path(), service, "JumpOne");
        EXPECT_THAT(jumps, SizeIs(kRuns));
        EXPECT_THAT(EventsNamed(data.path(), service, "JumpTwo"), IsEmpty());
        const auto turbo = EventsNamed(data.path(), service, "TurboUsed");
        ASSERT_THAT(turbo, Not(IsEmpty()));
        for (const auto& use : turbo) EXPECT_TRUE(use.contains("placeOfUse")) << use.dump();
        EXPECT_THAT(EventsNamed(data.path(), service, "GameOver"), SizeIs(kRuns));
        EXPECT_THAT(EventsNamed(data.path(), service, "RewardCollected"), SizeIs(kRuns));
    }

    const auto levelStarts = EventsNamed(data.path(), "appmetrica", "level_start");
    ASSERT_THAT(levelStarts, SizeIs(kRuns));
    EXPECT_EQ(levelStarts[0]["level"], 1);
    const auto finishes = EventsNamed(data.path(), "appmetrica", "level_finish");
    ASSERT_THAT(finishes, SizeIs(kRuns));
    for (const auto& finish : finishes) {
        EXPECT_TRUE(finish["result"] == "win" || finish["result"] == "lose") << finish.dump();
    }

    // Every ad asked for goes available, started, watched, in that order, before the next one.
    std::vector<std::string> funnel;
    for (const auto& name : EventNames(data.path(), "appmetrica")) {
        if (name.rfind("video_ads_", 0) == 0) funnel.push_back(name);
    }
    ASSERT_THAT(funnel, Not(IsEmpty()));
    ASSERT_EQ(funnel.size() % 3, 0u) << ::testing::PrintToString(funnel);
    for (std::size_t i = 0; i < funnel.size(); i += 3) {
        EXPECT_EQ(std::vector<std::string>(funnel.begin() + static_cast<std::ptrdiff_t>(i),
                                           funnel.begin() + static_cast<std::ptrdiff_t>(i + 3)),
                  (std::vector<std::string>{"video_ads_available", "video_ads_started", "video_ads_watch"}));
    }

    // The time in game: every service but AppsFlyer.
    for (const char* service : {"appmetrica", "facebook", "firebase"}) {
        EXPECT_THAT(EventsNamed(data.path(), service, "TotalSeconds"), Not(IsEmpty())) << service;
    }
    EXPECT_THAT(EventsNamed(data.path(), "appsflyer", "TotalSeconds"), IsEmpty());

    // The summary counts what the files hold, service by service.
    const Result summary = RunProgram("analytics summary" + where);
    ASSERT_EQ(summary.exitCode, 0) << summary.output;
    Counts inFiles;
    for (const char* service : GameEventFiles::kServices) {
        inFiles[service];
        for (const auto& name : EventNames(data.path(), service)) ++inFiles[service][name];
    }
    EXPECT_EQ(ParseSummary(summary.output), inFiles) << summary.output;
}

}  // namespace
