/*
 * Checks command-line parsing: default window size, the screenshot options, and rejection of
 * malformed input. Each case goes through Parse, which builds an argument array like the one main
 * receives.
 */
#include <App/HostOptions.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

// The program name fills slot 0, as in a real argv. The pointers refer into args, which outlives
// the parse.
App::HostOptions Parse(std::vector<std::string> args) {
    std::vector<const char*> argv{"jetfall"};
    for (const auto& arg : args) argv.push_back(arg.c_str());
    return App::ParseCommandLine(static_cast<int>(argv.size()), argv.data());
}

TEST(DesktopOptions, SizeAndScreenshot) {
    const App::HostOptions defaults = Parse({});
    EXPECT_EQ(defaults.width, 540);
    EXPECT_EQ(defaults.height, 960);
    EXPECT_TRUE(defaults.screenshot.empty());

    const App::HostOptions shot = Parse({"--screenshot", "out.png", "--frames", "90", "--size", "720x1280"});
    EXPECT_EQ(shot.screenshot, "out.png");
    EXPECT_EQ(shot.frames, 90);
    EXPECT_EQ(shot.width, 720);
    EXPECT_EQ(shot.height, 1280);
}

// Sizes that are not WIDTHxHEIGHT of sane sides, and a replay without its file, are refused with a
// message, never taken half-way.
TEST(DesktopOptions, MalformedOnesAreRefused) {
    // Entries with a single element test an option whose value is missing at the end of the line.
    const std::vector<std::vector<std::string>> refused = {
        {"--size", "540"}, {"--size", "540x"}, {"--size", "x960"}, {"--size", "0x960"}, {"--size", "540x-960"},
        {"--size", "99999x960"}, {"--size", "540x960x2"}, {"--size"}, {"--screenshot"}, {"--replay"},
    };
    for (const auto& args : refused) {
        // The size check keeps the failure message from reading a second element that those
        // entries lack.
        EXPECT_THROW(Parse(args), std::invalid_argument) << args.front() << " " << (args.size() > 1 ? args[1] : "");
    }
}

}  // namespace
