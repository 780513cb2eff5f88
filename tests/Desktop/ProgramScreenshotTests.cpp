#include "XvfbDisplay.h"

#include <Engine/Rendering/Texture.h>
#include <TestSupport/TempDir.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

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

}  // namespace
