/*
 * Checks the way from image bytes on disk, or pixels made in code, to the textures, sprites,
 * sheets and Image component that use them. The fixture points a Runtime's resources at a
 * temporary folder, so a test writes its files first and then loads them by path without the
 * extension. Expected pixels mostly come from formulas on x and y, which makes a shifted or
 * swapped read visible. A missing picture is expected to give null, while a file that exists but
 * makes no sense is expected to throw.
 */
#include <Engine/Resources.h>
#include <Engine/Runtime.h>
#include <Engine/Scene.h>
#include <Engine/Ui/Image.h>
#include <TestSupport/LogCapture.h>
#include <TestSupport/TempDir.h>
#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

#include <fstream>

using namespace Engine;

namespace {

using Pixel = Texture::Pixel;

// A picture drawn in code: each pixel's colour follows from where it is, so any mix-up of rows,
// columns or channels shows.
std::vector<std::uint8_t> Gradient(int width, int height) {
    // Four bytes per pixel, row after row. Pixel (4, 2) gives 160, 120, 200 and 255 - 40 - 2 =
    // 213. The casts wrap past 255, so red climbs steadily only up to x = 6 and green up to y = 4;
    // the pictures drawn with it here stay within that.
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            rgba.insert(rgba.end(), {static_cast<std::uint8_t>(x * 40), static_cast<std::uint8_t>(y * 60),
                                     200, static_cast<std::uint8_t>(255 - x * 10 - y)});
        }
    }
    return rgba;
}

struct PictureTest : ::testing::Test {
    TestSupport::TempDir dir;
    // Declared after dir, so it is destroyed first and the folder outlives the runtime that reads
    // from it.
    std::unique_ptr<Runtime> runtime;
    void SetUp() override {
        // Neither the PNG writer nor ofstream creates folders, so these must exist before a test
        // writes into them.
        std::filesystem::create_directories(dir.path() / "UI" / "Icons");
        RuntimeOptions options;
        options.resourcesDirectory = dir.path();
        runtime = std::make_unique<Runtime>(options);
    }
    void WritePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba) {
        const auto file = (dir.path() / (path + ".png")).string();
        // A failed ASSERT leaves this helper, not the test that called it. The last argument of
        // the writer is the row stride: four bytes for each pixel across.
        ASSERT_NE(stbi_write_png(file.c_str(), width, height, 4, rgba.data(), width * 4), 0);
    }
    void WriteFile(const std::string& name, const std::string& bytes) {
        // The temporary stream closes at the end of the statement, so the bytes are written out
        // before the next load. Binary mode keeps line ends as given.
        std::ofstream(dir.path() / name, std::ios::binary) << bytes;
    }
    Resources& resources() { return runtime->resources(); }
};

TEST_F(PictureTest, APngWrittenToTheResourcesReadsBackPixelForPixel) {
    const auto drawn = Gradient(5, 3);
    WritePng("UI/Icons/Coin", 5, 3, drawn);
    const auto texture = resources().LoadTexture("UI/Icons/Coin");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width(), 5);
    EXPECT_EQ(texture->height(), 3);
    EXPECT_EQ(texture->pixels(), drawn);
    EXPECT_EQ(texture->GetPixel(4, 2), (Pixel{160, 120, 200, 213}));  // bottom right: rows run from the top
    EXPECT_EQ(resources().LoadTexture("UI/Icons/Coin"), texture);     // decoded once, then shared

    const auto sprite = resources().LoadSprite("UI/Icons/Coin");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->rect, (Rect{0.f, 0.f, 5.f, 3.f}));
    // A missing picture and a path that climbs out of the resources folder both come back as null,
    // without an exception.
    EXPECT_EQ(resources().LoadTexture("UI/Icons/Missing"), nullptr);
    EXPECT_EQ(resources().LoadTexture("../outside"), nullptr);
}

TEST_F(PictureTest, UnreadableOrOversizedPicturesAreClearErrors) {
    WriteFile("UI/Broken.png", "not a picture at all");
    // Caught by hand because the text matters: it must name the picture and carry the decoder's
    // reason behind the arrow.
    try {
        resources().LoadTexture("UI/Broken");
        FAIL() << "expected an error";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(Log::Describe(error).find(
                      "Picture UI/Broken could not be read ---> Image data could not be decoded"),
                  std::string::npos)
            << Log::Describe(error);
    }
    // A valid one-pixel PNG whose header claims 100000 pixels across is refused before any pixel
    // memory is asked for.
    const std::vector<std::uint8_t> pixel{1, 2, 3, 4};
    std::string bytes;
    // Captures nothing, so it converts to the plain function pointer the writer takes; the string
    // travels through the context argument. It appends, so output arriving in several pieces still
    // adds up.
    const auto append = [](void* to, void* data, int size) {
        static_cast<std::string*>(to)->append(static_cast<const char*>(data), size);
    };
    ASSERT_NE(stbi_write_png_to_func(append, &bytes, 1, 1, 4, pixel.data(), 4), 0);
    const std::uint32_t width = 100000;
    // The width follows the 8-byte signature, the 4-byte chunk length and the 4-byte chunk name,
    // hence offset 16. 100000 is 0x000186A0, so the bytes written are 00, 01, 86, A0.
    for (int i = 0; i < 4; ++i)
        bytes[16 + i] = static_cast<char>((width >> (24 - 8 * i)) & 0xff);  // IHDR width, big-endian
    EXPECT_THROW(
        Texture::Decode(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size())),
        std::invalid_argument);
    // Zero width is refused even though the empty array matches 0 x 1 x 4 bytes. The next one is a
    // byte short: 2 x 2 pixels need 16.
    EXPECT_THROW(Texture(0, 1, {}), std::invalid_argument);
    EXPECT_THROW(Texture(2, 2, std::vector<std::uint8_t>(15)), std::invalid_argument);
}

TEST_F(PictureTest, IconSheetCellsAreNumberedRowByRowFromTheTopLeft) {
    // 4 columns x 2 rows of 3x2-pixel cells, each cell filled with its own index.
    const int columns = 4, rows = 2, cellW = 3, cellH = 2;
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < rows * cellH; ++y) {
        for (int x = 0; x < columns * cellW; ++x) {
            // Integer division finds the cell: pixel (7, 3) is in row 3 / 2 = 1 and column 7 / 3 =
            // 2, so index 1 * 4 + 2 = 6.
            const auto index = static_cast<std::uint8_t>((y / cellH) * columns + x / cellW);
            rgba.insert(rgba.end(), {index, static_cast<std::uint8_t>(index * 20), 0, 255});
        }
    }
    WritePng("UI/Icons/InlineSprites", columns * cellW, rows * cellH, rgba);
    // The grid comes from a JSON file with the picture's name beside it.
    WriteFile("UI/Icons/InlineSprites.json", R"({"columns": 4, "rows": 2})");
    const auto sheet = resources().LoadSpriteSheet("UI/Icons/InlineSprites");
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->count(), 8);
    // First cell, one step right, one step down, and last: enough to catch rows and columns
    // swapped. Cell 4 must start at x = 0, y = 2.
    for (int index : {0, 1, 4, 7}) {
        const Sprite sprite = sheet->Get(index);
        EXPECT_EQ(sprite.rect, (Rect{static_cast<float>(index % columns * cellW),
                                     static_cast<float>(index / columns * cellH), 3.f, 2.f}));
        // xMax and yMax lie just past the cell, so one less is its last pixel. Cell 7 ends at (12,
        // 4), which reads (11, 3); a rect too wide or too low would miss it.
        const Pixel inside = sprite.texture->GetPixel(static_cast<int>(sprite.rect.xMax()) - 1,
                                                      static_cast<int>(sprite.rect.yMax()) - 1);
        EXPECT_EQ(inside[0], index) << "cell " << index;
    }
    EXPECT_THROW(sheet->Get(8), std::out_of_range);
    EXPECT_THROW(sheet->Get(-1), std::out_of_range);

    WritePng("UI/Icons/Odd", columns * cellW, rows * cellH, rgba);
    WriteFile("UI/Icons/Odd.json", R"({"columns": 5, "rows": 2})");
    EXPECT_THROW(resources().LoadSpriteSheet("UI/Icons/Odd"),
                 std::runtime_error);  // 12 pixels do not split in 5
    // A picture without its JSON is an error, and so is a JSON whose column count is not a number.
    // With neither file the sheet is merely absent.
    WritePng("UI/Icons/NoGrid", 2, 2, Gradient(2, 2));
    EXPECT_THROW(resources().LoadSpriteSheet("UI/Icons/NoGrid"), std::runtime_error);
    WriteFile("UI/Icons/NoGrid.json", R"({"columns": "two"})");
    EXPECT_THROW(resources().LoadSpriteSheet("UI/Icons/NoGrid"), std::runtime_error);
    EXPECT_FALSE(resources().LoadSpriteSheet("UI/Icons/Nothing"));
}

TEST_F(PictureTest, PicturesDrawnInCodeAreServedByPathInPlaceOfFiles) {
    // A file of another size lies at the same path, so getting the drawn texture back proves that
    // the registered one wins.
    WritePng("UI/Icons/Coin", 2, 2, Gradient(2, 2));
    const auto drawn = std::make_shared<const Texture>(4, 1, std::vector<std::uint8_t>(16, 7));
    resources().RegisterPicture("UI/Icons/Coin", drawn);
    EXPECT_EQ(resources().LoadTexture("UI/Icons/Coin"), drawn);
    // Four columns over a 4 x 1 texture make one-pixel cells, so cell 3 starts at x = 3.
    resources().RegisterSpriteSheet("UI/Icons/InlineSprites",
                                    SpriteSheet("UI/Icons/InlineSprites", drawn, 4, 1));
    const auto sheet = resources().LoadSpriteSheet("UI/Icons/InlineSprites");
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->Get(3).rect, (Rect{3.f, 0.f, 1.f, 1.f}));
    EXPECT_THROW(resources().RegisterPicture("UI/Nothing", nullptr), std::invalid_argument);
}

TEST_F(PictureTest, AnImageShowsItsPictureFromTheResourcesOrOneGivenInCode) {
    WritePng("UI/Splash", 2, 2, Gradient(2, 2));
    runtime->scenes().Register("S", [](Scene&) {});
    runtime->scenes().LoadSceneAsync("S");
    // The load is asynchronous; a frame has to run before the active scene is used.
    runtime->RunFrame(1.f / 60);
    SceneObject& object = runtime->scenes().GetActiveScene()->CreateObject("cover");
    auto& image = object.AddComponent<Image>();
    EXPECT_EQ(image.shownSprite(), nullptr);

    image.SetSprite("UI/Splash");
    ASSERT_NE(image.shownSprite(), nullptr);
    EXPECT_EQ(image.shownSprite()->texture, resources().LoadTexture("UI/Splash"));

    const auto drawn =
        std::make_shared<const Texture>(2, 1, std::vector<std::uint8_t>{255, 0, 0, 255, 0, 255, 0, 255});
    // The rect picks the right-hand pixel, so x = 1 tells this sprite from one showing the whole
    // texture.
    image.SetSprite(Sprite{"Generated/RedGreen", drawn, Rect{1.f, 0.f, 1.f, 1.f}});
    EXPECT_EQ(image.sprite(), "Generated/RedGreen");
    EXPECT_EQ(image.shownSprite()->texture, drawn);
    EXPECT_EQ(image.shownSprite()->rect.x, 1.f);
    // Starts at 1 and is 2 wide, so it would end at 3 on a texture 2 wide.
    EXPECT_THROW(image.SetSprite(Sprite{"Generated/Beyond", drawn, Rect{1.f, 0.f, 2.f, 1.f}}), std::invalid_argument);
    EXPECT_EQ(image.shownSprite()->rect.x, 1.f);  // the refused sprite changed nothing

    // Must exist before the missing sprite is asked for, or the warning would go uncaught.
    TestSupport::LogCapture log;
    image.SetSprite("UI/Absent");
    EXPECT_EQ(image.shownSprite(), nullptr);
    EXPECT_EQ(image.shownSprite(), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);  // said once, not every frame it is drawn
    EXPECT_TRUE(log.Contains("Image sprite UI/Absent not found"));
}

}  // namespace
