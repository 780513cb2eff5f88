/*
 * Tests the chart writer by the files it leaves behind: a PNG is written to a temporary folder,
 * decoded again, and judged by its size and by how many pixels come near each expected colour. The
 * limits are loose lower bounds, so small changes in drawing do not break them. Input that cannot
 * be drawn has to end in an exception.
 */
#include <Engine/Rendering/Texture.h>
#include <Plot/LineChart.h>
#include <TestSupport/TempDir.h>
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <stdexcept>
#include <vector>

namespace {

Engine::Texture ReadPng(const std::filesystem::path& file) {
    // Binary mode keeps the bytes as they are on platforms that translate line endings.
    std::ifstream in(file, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    return Engine::Texture::Decode(bytes);
}

// Pixels close to the colour, anywhere in the picture.
int CountColour(const Engine::Texture& picture, int r, int g, int b) {
    int count = 0;
    const auto& p = picture.pixels();
    // Four values per pixel, the fourth not looked at. Adding 3 to i, instead of subtracting it
    // from the unsigned size, keeps an empty picture from wrapping round.
    for (std::size_t i = 0; i + 3 < p.size(); i += 4) {
        // Each channel may be off by up to 23, so a red of 214 accepts 191 to 237.
        if (std::abs(p[i] - r) < 24 && std::abs(p[i + 1] - g) < 24 && std::abs(p[i + 2] - b) < 24) ++count;
    }
    return count;
}

TEST(LineChart, DrawsEachLineInItsColourOnAWhitePage) {
    TestSupport::TempDir dir;
    const auto file = dir.path() / "progress.png";
    Plot::LineChart floors{"Best floor", "run", "floor", {{"skill 0.2", {1, 2, 2, 4, 5}}, {"skill 0.9", {3, 8, 12, 15, 20}}}};
    Plot::LineChart coins{"Coins", "run", "coins", {{"skill 0.2", {10, 30, 20}}}};
    Plot::WritePng(file, {floors, coins}, 640, 300);

    const auto picture = ReadPng(file);
    EXPECT_EQ(picture.width(), 640);
    // The height given is for one chart; two stacked charts of 300 make 600.
    EXPECT_EQ(picture.height(), 600);
    EXPECT_GT(CountColour(picture, 255, 255, 255), 640 * 600 / 2);  // mostly page
    EXPECT_GT(CountColour(picture, 214, 39, 40), 100);              // the first line, in both charts
    EXPECT_GT(CountColour(picture, 31, 119, 180), 50);              // the second line
}

TEST(LineChart, RefusesWhatCannotBeDrawnBeforeDrawing) {
    TestSupport::TempDir dir;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_THROW(Plot::WritePng(dir.path() / "a.png", {}), std::invalid_argument);
    EXPECT_THROW(Plot::WritePng(dir.path() / "b.png", {{"t", "x", "y", {}}}), std::invalid_argument);
    EXPECT_THROW(Plot::WritePng(dir.path() / "c.png", {{"t", "x", "y", {{"line", {}}}}}), std::invalid_argument);
    EXPECT_THROW(Plot::WritePng(dir.path() / "d.png", {{"t", "x", "y", {{"line", {1, nan}}}}}), std::invalid_argument);
    // The data is fine here and the folder is missing, hence a different exception type from the
    // four cases above.
    EXPECT_THROW(Plot::WritePng(dir.path() / "no" / "such" / "e.png", {{"t", "x", "y", {{"line", {1}}}}}),
                 std::runtime_error);
    // A single value is still a chart (a point), and the process goes on to the next one.
    Plot::WritePng(dir.path() / "f.png", {{"t", "x", "y", {{"line", {7}}}}});
    EXPECT_GT(std::filesystem::file_size(dir.path() / "f.png"), 0u);
}

}  // namespace
