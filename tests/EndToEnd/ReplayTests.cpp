// Recorded runs played back: the same seed and inputs give the same run, frame for frame, whatever
// the wall clock says and however slowly the worker threads get their turn.
#include "ProgramRun.h"

#include <App/Bot.h>
#include <App/GameHost.h>
#include <AsyncTools/WorkerPool.h>
#include <Brisendo.Core/AppRoot.h>
#include <TestSupport/LogCapture.h>
#include <TestSupport/TempDir.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>

namespace {

using EndToEndTests::RunProgram;

// The game's own lines: the bot's summaries and the report it prints are not the game's.
std::string GameLines(const std::string& output) {
    std::istringstream in(output);
    std::string kept;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("Bot: ", 0) == 0 || line.rfind("Run ", 0) == 0 || line.find(" runs: ") != std::string::npos) continue;
        kept += line + '\n';
    }
    return kept;
}

std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// What a run leaves behind: the save document (wallet, player stats, ads, rewarder, with its dates)
// and what each analytics service received.
std::string FinalState(const std::filesystem::path& data) {
    const auto [code, dump] = RunProgram("save dump --data-dir " + data.string() + " --assets " JETFALL_ASSETS_DIR);
    EXPECT_EQ(code, 0) << dump;
    std::string state = dump;
    for (const char* service : {"AppMetrica", "AppsFlyer", "Facebook", "Firebase"}) {
        state += std::string("\n") + service + ":\n" + Read(data / "analytics" / (std::string(service) + ".jsonl"));
    }
    return state;
}

// The bot plays two runs with a seed and records them; the recording then plays in two fresh data
// directories. All three logs and final states are the same, to the byte: nothing read the wall clock
// and no result of a worker thread came a frame early or late.
TEST(Replay, ARecordedRunPlaysBackTheSameInEveryProcess) {
    TestSupport::TempDir dir;
    const std::string assets = " --assets " JETFALL_ASSETS_DIR;
    const auto recording = dir.path() / "run.jsonl";
    const auto played = RunProgram("--headless --autoplay 2 --skill 0.6 --seed 77 --record " + recording.string() +
                                   " --data-dir " + (dir.path() / "played").string() + assets);
    ASSERT_EQ(played.exitCode, 0) << played.output;
    ASSERT_THAT(played.output, ::testing::HasSubstr("2 runs: "));
    const std::string playedLog = GameLines(played.output);
    const std::string playedState = FinalState(dir.path() / "played");
    ASSERT_THAT(playedLog, ::testing::HasSubstr("Fall complete"));

    for (const char* name : {"first", "second"}) {
        SCOPED_TRACE(name);
        // A little later on the wall clock, which must not matter.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        const auto replayed = RunProgram("--headless --replay " + recording.string() + " --data-dir " + (dir.path() / name).string() + assets);
        ASSERT_EQ(replayed.exitCode, 0) << replayed.output;
        EXPECT_EQ(std::hash<std::string>{}(GameLines(replayed.output)), std::hash<std::string>{}(playedLog))
            << GameLines(replayed.output);
        EXPECT_EQ(FinalState(dir.path() / name), playedState);
    }
}

// A recording that cannot be played stops the program before the game starts, with the line at fault.
TEST(Replay, ABrokenRecordingIsRefusedWithExitCodeOne) {
    TestSupport::TempDir dir;
    const auto recording = dir.path() / "cut.jsonl";
    std::ofstream(recording) << R"({"recording":"jetfall input","version":1,"seed":1,"start":"2026-12-24T14:00:00.000Z","screen":[1080,1920]})"
                             << "\n"
                             << R"({"frame":45,"input":"pre)";
    const auto [code, output] = RunProgram("--headless --replay " + recording.string() + " --data-dir " + dir.path().string());
    EXPECT_EQ(code, 1);
    EXPECT_EQ(output, "jetfall: " + recording.string() + ": line 2: not valid JSON\n");
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "save.dat"));
}

// In one process: the same recording played while the worker threads are free, and while they are
// kept busy (as on a loaded machine) at start-up and at every save, gives the same log and state.
TEST(Replay, BusyWorkerThreadsDoNotMoveAnyResultToAnotherFrame) {
    TestSupport::TempDir dir;
    const auto recording = dir.path() / "run.jsonl";
    const auto base = [&](const std::filesystem::path& data) {
        App::HostOptions options;
        options.headless = true;
        options.dataDirectory = data;
        options.assetsDirectory = JETFALL_ASSETS_DIR;
        return options;
    };
    {
        auto options = base(dir.path() / "played");
        options.seed = 5;
        options.record = recording;
        options.autoplayRuns = 1;
        std::ostringstream console;
        auto bot = std::make_shared<App::Bot>(options, console);
        App::GameHost host(options);
        host.SetInputScript(bot);
        host.Boot();
        while (!bot->Finished() && host.frame() < 60 * 60 * 2) host.RunFrame();
        ASSERT_EQ(bot->runs().size(), 1u) << bot->failure();
        Brisendo::Core::AppRoot::Inited = false;
    }
    const auto replay = [&](const std::string& name, bool busy) {
        auto options = base(dir.path() / name);
        options.replay = recording;
        TestSupport::LogCapture log;
        {
            App::GameHost host(options);
            host.Boot();
            while (!host.InputScriptFinished()) {
                // Both worker threads asleep on other work whenever the frame hands out some.
                if (busy && host.frame() % 7 == 0) {
                    for (int i = 0; i < 2; ++i) {
                        AsyncTools::WorkerPool::Shared()->Post([] { std::this_thread::sleep_for(std::chrono::milliseconds(3)); });
                    }
                }
                host.RunFrame();
            }
            Brisendo::Core::AppRoot::Inited = false;
        }
        std::string lines;
        for (const auto& text : log.texts()) lines += text + '\n';
        return lines + FinalState(dir.path() / name);
    };
    const std::string calm = replay("calm", false);
    const std::string busy = replay("busy", true);
    EXPECT_THAT(calm, ::testing::HasSubstr("Fall complete"));
    EXPECT_EQ(calm, busy);
}

}  // namespace
