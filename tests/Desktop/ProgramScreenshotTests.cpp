#include "XvfbDisplay.h"

#include <Engine/Rendering/Texture.h>
#include <TestSupport/TempDir.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <iterator>
#include <string>
#include <vector>

#include <sys/wait.h>

namespace {

std::string LastLine(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::string line, last;
    while (std::getline(in, line)) {
        if (!line.empty()) last = line;
    }
    return last;
}

// The program itself: `jetfall --screenshot` boots the game in a hidden window, writes the asked
// frame at the asked size, and shuts down in order with exit code 0.
TEST(ProgramScreenshot, WritesTheFrameAndShutsDownInOrder) {
    DesktopTests::XvfbDisplay display;
    if (!display.running()) GTEST_SKIP() << "No virtual display for the window tests: " << display.failure();
    TestSupport::TempDir dir;
    const auto picture = dir.path() / "frame.png";
    // The sanitizers' leak check would count the system GL driver's allocations against the game.
    const std::string command = "ASAN_OPTIONS=detect_leaks=0 '" JETFALL_PROGRAM "' --assets '" JETFALL_ASSETS_DIR "' --data-dir '" +
                                dir.path().string() + "' --screenshot '" + picture.string() +
                                "' --frames 20 --size 180x320 >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);

    std::ifstream in(picture, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    const Engine::Texture frame = Engine::Texture::Decode(bytes);
    EXPECT_EQ(frame.width(), 180);
    EXPECT_EQ(frame.height(), 320);
    EXPECT_EQ(LastLine(dir.path() / "jetfall.log"), "[Info] Jetfall has shut down");
}

std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// `jetfall` hands a windowed start to the desktop program beside it. Without one there, it says so
// and plays headless, or fails when the window was the point (a screenshot): never a silent exit.
TEST(ProgramHandOff, WithoutTheDesktopProgramBesideItTheGameSaysSoAndRunsHeadless) {
    TestSupport::TempDir dir;
    const auto alone = dir.path() / "jetfall";
    std::error_code linked;
    std::filesystem::create_hard_link(JETFALL_PROGRAM, alone, linked);
    if (linked) std::filesystem::copy_file(JETFALL_PROGRAM, alone);
    const std::string common = "DISPLAY=:97 ASAN_OPTIONS=detect_leaks=0 '" + alone.string() + "' --assets '" JETFALL_ASSETS_DIR
                               "' --data-dir '" + dir.path().string() + "' --frames 3";
    const auto errors = dir.path() / "stderr.txt";

    ASSERT_EQ(std::system((common + " 2>'" + errors.string() + "'").c_str()), 0);
    std::string said = ReadAll(errors);
    EXPECT_NE(said.find("jetfall: no window ("), std::string::npos) << said;
    EXPECT_NE(said.find("jetfall-desktop cannot be started"), std::string::npos) << said;
    EXPECT_NE(said.find("running headless"), std::string::npos) << said;
    EXPECT_EQ(LastLine(dir.path() / "jetfall.log"), "[Info] Jetfall has shut down");

    const int code = std::system((common + " --screenshot '" + (dir.path() / "shot.png").string() + "' 2>'" +
                                  errors.string() + "'").c_str());
    EXPECT_TRUE(WIFEXITED(code) && WEXITSTATUS(code) == 1) << code;
    said = ReadAll(errors);
    EXPECT_NE(said.find("jetfall: no window ("), std::string::npos) << said;
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "shot.png"));
}

}  // namespace
