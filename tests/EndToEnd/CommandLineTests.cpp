/*
 * Starts the built program with a command line and judges it by its exit code, its output and the
 * files it leaves; the network test instead parses the options and builds a host within the test
 * process. The exit codes follow one scheme: 0 for success, 1 for a command that could not do its
 * work, 2 for options that cannot be used. Temporary directories keep the saves and logs of the
 * runs apart.
 */
#include "ProgramRun.h"

#include <App/GameHost.h>
#include <TestSupport/TempDir.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

using EndToEndTests::RunProgram;

TEST(CommandLineTest, HeadlessRunOfAFixedNumberOfFramesExitsCleanlyAndLeavesItsLog) {
    TestSupport::TempDir dir;
    // The assets path is a string literal from the build, joined to its neighbours by the
    // compiler, so the spaces around it must be part of those neighbours.
    const auto result = RunProgram("--headless --frames 120 --data-dir " + dir.path().string() +
                                   " --assets " JETFALL_ASSETS_DIR " --seed 7");
    EXPECT_EQ(result.exitCode, 0) << result.output;
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "jetfall.log"));
    EXPECT_THAT(result.output, ::testing::HasSubstr("Active modules ordered by priority: Brisendo.Core"));
    EXPECT_THAT(result.output, ::testing::Not(::testing::HasSubstr("<color")));  // the console shows no mark-up
    // The last frame is marked before the shutdown begins (start-up is timed against that line).
    const auto done = result.output.find("Frame 120 done\n");
    ASSERT_NE(done, std::string::npos) << result.output;
    EXPECT_LT(done, result.output.find("Jetfall has shut down"));
}

TEST(CommandLineTest, WithoutADisplayItSaysSoAndRunsHeadless) {
    TestSupport::TempDir dir;
    // Leaves out --headless, so the program has to fall back by itself. The --log path takes the
    // place of the default file in the data directory and does not add a second one.
    const auto result = RunProgram("--frames 3 --data-dir " + dir.path().string() + " --log " + (dir.path() / "other.log").string());
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_THAT(result.output, ::testing::HasSubstr("no display available, running headless"));
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "other.log"));
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "jetfall.log"));
}

TEST(CommandLineTest, BadOptionsGiveAClearMessageAndExitCodeTwo) {
    // Pairs a command line with a part of the message it must produce. The cases run from a value
    // left out or malformed ("1x" begins with a digit but is refused) through unknown names to
    // options that are valid alone and clash together. In "auto,nofill" the complaint names the
    // faulty item, not the whole list.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"--frames", "--frames needs a value"},
        {"--frames ten", "--frames expects a number, got \"ten\""},
        {"--frames -5", "--frames must not be negative"},
        {"--seed 1x", "--seed expects a number"},
        {"--wat", "unknown option --wat"},
        {"--network wifi", "--network expects none, carrier or local, got \"wifi\""},
        {"fly", "unknown command 'fly'"},
        {"--house-ads auto,nofill", "Unknown house-ad option \"nofill\""},
        {"--variant triple", "--variant is the bot's: it needs --autoplay"},
        {"--autoplay 1 --variant three", "--variant expects one or triple, got \"three\""},
        {"--autoplay 1 --variant triple --record run.jsonl", "--record cannot keep a --variant triple run"},
    };
    for (const auto& [arguments, message] : cases) {
        const auto result = RunProgram(arguments);
        EXPECT_EQ(result.exitCode, 2) << arguments;
        EXPECT_THAT(result.output, ::testing::HasSubstr(message)) << arguments;
    }
    const auto help = RunProgram("--help");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_THAT(help.output, ::testing::HasSubstr("--data-dir DIR"));
}

TEST(CommandLineTest, TheNetworkOptionSetsWhatTheGameSeesOfTheNetwork) {
    TestSupport::TempDir dir;
    const std::vector<std::pair<std::vector<const char*>, Engine::NetworkReachability>> cases = {
        {{}, Engine::NetworkReachability::ReachableViaLocalAreaNetwork},
        {{"--network", "none"}, Engine::NetworkReachability::NotReachable},
        {{"--network", "carrier"}, Engine::NetworkReachability::ReachableViaCarrierDataNetwork},
        {{"--network", "local"}, Engine::NetworkReachability::ReachableViaLocalAreaNetwork},
    };
    for (const auto& [extra, expected] : cases) {
        // The first entry stands for the program's name, as in main. The pointers stay valid
        // because `dir` outlives the loop.
        std::vector<const char*> argv = {"jetfall", "--headless", "--data-dir", dir.path().c_str(), "--assets", JETFALL_ASSETS_DIR};
        argv.insert(argv.end(), extra.begin(), extra.end());
        App::GameHost host(App::ParseCommandLine(static_cast<int>(argv.size()), argv.data()));
        // Boot is never called: building the host is enough for the option to reach the
        // application. With no option the local network is the default.
        EXPECT_EQ(host.runtime().application().internetReachability, expected) << (extra.empty() ? "default" : extra[1]);
    }
}

TEST(CommandLineTest, SaveDumpPrintsAGivenFileOrSaysInOneLineThatItIsNotASave) {
    TestSupport::TempDir dir;
    const std::string assets = " --assets " JETFALL_ASSETS_DIR;
    const auto saved = RunProgram("save dump " JETFALL_ASSETS_DIR "/../tests/Brisendo.Saves/Fixtures/ShippedKeySave.dat" + assets);
    EXPECT_EQ(saved.exitCode, 0) << saved.output;
    // StartsWith also demands that nothing is printed ahead of the JSON, so the output can be
    // passed on to another tool.
    EXPECT_THAT(saved.output, ::testing::StartsWith("{\n  \"header\": {\n    \"saveDate\": \"2026-12-24T12:00:00.000Z\""));

    const auto garbage = dir.path() / "garbage.bin";
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the program opens it.
    std::ofstream(garbage, std::ios::binary) << "\x01\x02 certainly not a save";
    const auto refused = RunProgram("save dump " + garbage.string() + assets);
    EXPECT_EQ(refused.exitCode, 1);
    // Compares the entire output, which proves that the refusal is this single line with nothing
    // before or after it.
    EXPECT_EQ(refused.output, "jetfall: " + garbage.string() +
                                  " is not a save file: it cannot be decrypted with this game's settings and is not JSON text\n");

    // Without a file: the data directory's save.
    const auto missing = RunProgram("save dump --data-dir " + dir.path().string() + assets);
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_THAT(missing.output, ::testing::HasSubstr("There is no save file at " + (dir.path() / "save.dat").string()));
}

// The plot is drawn by a module the program opens only then; a start of the game does not load the
// plotting library at all.
TEST(CommandLineTest, SimulatePlotDrawsThroughThePlottingModuleAndSaysSoBeforePlayingWhenItIsMissing) {
    TestSupport::TempDir dir;
    const auto png = dir.path() / "progression.png";
    // One run at one skill keeps the simulation short. The same command is used twice, so the two
    // outcomes differ only by the module's path.
    const std::string simulate = "--assets " JETFALL_ASSETS_DIR " simulate --runs 1 --skills 0.5 --plot " + png.string();
    const auto drawn = RunProgram(simulate);
    EXPECT_EQ(drawn.exitCode, 0) << drawn.output;
    EXPECT_THAT(drawn.output, ::testing::HasSubstr("plot written to " + png.string()));
    std::ifstream file(png, std::ios::binary);
    // Room for the eight bytes that open every PNG file. If the file is absent or shorter, the
    // zero bytes remain and the comparison fails.
    std::string magic(8, '\0');
    file.read(magic.data(), 8);
    EXPECT_EQ(magic, "\x89PNG\r\n\x1a\n");

    // Neither the folder nor the file exists. The path goes into this process's environment, which
    // the program inherits, and is removed right after the run so that later tests load the usual
    // module.
    const auto missing = dir.path() / "nowhere" / "jetfall-plot.so";
    ::setenv("JETFALL_PLOT_MODULE", missing.c_str(), 1);
    const auto refused = RunProgram(simulate);
    ::unsetenv("JETFALL_PLOT_MODULE");
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_THAT(refused.output, ::testing::HasSubstr("jetfall: --plot: the plotting module " + missing.string() + " could not be loaded: "));
    // The module is tried before the simulation starts, so the user does not wait for a full run
    // whose plot could not be drawn.
    EXPECT_THAT(refused.output, ::testing::Not(::testing::HasSubstr("runs x"))) << "nothing is played first";
}

}  // namespace
