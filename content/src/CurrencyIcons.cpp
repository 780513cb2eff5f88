#include "CurrencyIcons.h"

#include <Engine/Rendering/Texture.h>
#include <Engine/Resources.h>
#include <Engine/Ui/Sprite.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <future>
#include <memory>
#include <vector>

namespace Content {
namespace {

constexpr int kCell = 64;
constexpr int kSheetColumns = 4;
constexpr int kSheetRows = 2;
constexpr float kPi = 3.14159265f;

struct Rgba {
    float r, g, b, a;
};

// Coverage of an edge one pixel wide: 1 inside (distance < 0), 0 outside.
float Edge(float signedDistance) { return std::clamp(0.5f - signedDistance * kCell / 2.f, 0.f, 1.f); }

// Each shape tells what its cell shows at a point: x and y from -1 to 1 across the cell, y upwards.
Rgba Coin(float x, float y) {
    const float distance = std::hypot(x, y);
    const float inside = Edge(distance - 0.94f);
    const bool rim = distance > 0.74f;
    const float shine = std::clamp(1.f - std::hypot(x + 0.35f, y - 0.35f), 0.f, 1.f);
    // A raised band across the middle reads as the coin's mark at small sizes.
    const bool mark = !rim && std::abs(x) < 0.14f && std::abs(y) < 0.46f;
    if (rim) return {0.85f, 0.55f, 0.08f, inside};
    if (mark) return {0.9f, 0.62f, 0.1f, inside};
    return {std::min(1.f, 0.98f + 0.3f * shine), std::min(1.f, 0.78f + 0.25f * shine),
            std::min(1.f, 0.22f + 0.5f * shine), inside};
}

// A five-pointed star: inside when the point lies within the star's outline at its angle.
Rgba Star(float x, float y) {
    const float angle = std::atan2(x, y);  // 0 straight up
    const float sector = 2.f * kPi / 5.f;
    const float within =
        std::fmod(std::fmod(angle, sector) + sector, sector) / sector;  // 0..1 across a point
    const float outer = 0.95f;
    const float inner = 0.42f;
    const float radius = inner + (outer - inner) * std::abs(1.f - 2.f * within);
    const float inside = Edge(std::hypot(x, y) - radius);
    return {1.f, 0.86f, 0.3f, inside};
}

// A cut gem: a diamond, lighter on its upper facets.
Rgba Gem(float x, float y) {
    const float inside = Edge(std::abs(x) * 0.95f + std::abs(y) * 0.8f - 0.8f);
    const bool upper = y > 0.2f;
    return upper ? Rgba{0.55f, 0.85f, 1.f, inside} : Rgba{0.2f, 0.45f, 0.95f, inside};
}

template <typename Paint>
void PaintCell(std::vector<std::uint8_t>& rgba, int width, int column, int row, Paint paint) {
    for (int py = 0; py < kCell; ++py) {
        for (int px = 0; px < kCell; ++px) {
            // Pixel centres; rows run from the top.
            const float x = (static_cast<float>(px) + 0.5f) / kCell * 2.f - 1.f;
            const float y = 1.f - (static_cast<float>(py) + 0.5f) / kCell * 2.f;
            const Rgba c = paint(x, y);
            const int tx = column * kCell + px;
            const int ty = row * kCell + py;
            auto* pixel = &rgba[static_cast<std::size_t>((ty * width + tx) * 4)];
            pixel[0] = static_cast<std::uint8_t>(std::clamp(c.r, 0.f, 1.f) * 255.f);
            pixel[1] = static_cast<std::uint8_t>(std::clamp(c.g, 0.f, 1.f) * 255.f);
            pixel[2] = static_cast<std::uint8_t>(std::clamp(c.b, 0.f, 1.f) * 255.f);
            pixel[3] = static_cast<std::uint8_t>(std::clamp(c.a, 0.f, 1.f) * 255.f);
        }
    }
}

// Copies one painted cell of a picture into a cell of another.
void CopyCell(const std::vector<std::uint8_t>& from, int fromWidth, int fromColumn, std::vector<std::uint8_t>& to,
              int toWidth, int toColumn, int toRow) {
    const auto rowBytes = static_cast<std::size_t>(kCell * 4);
    for (int py = 0; py < kCell; ++py) {
        const auto source = static_cast<std::size_t>((py * fromWidth + fromColumn * kCell) * 4);
        const auto target = static_cast<std::size_t>(((toRow * kCell + py) * toWidth + toColumn * kCell) * 4);
        std::copy_n(from.begin() + static_cast<std::ptrdiff_t>(source), rowBytes, to.begin() + static_cast<std::ptrdiff_t>(target));
    }
}

struct Drawings {
    std::shared_ptr<const Engine::Texture> coin;
    std::shared_ptr<const Engine::Texture> sheet;
};

// Painted once for the process (each pixel is worked out from its shape, which takes a while, and
// the pictures never change); the empty cells stay as they are made, transparent.
Drawings Paint() {
    std::vector<std::uint8_t> coin(static_cast<std::size_t>(kCell * kCell * 4), 0);
    PaintCell(coin, kCell, 0, 0, Coin);
    const int width = kSheetColumns * kCell;
    std::vector<std::uint8_t> sheet(static_cast<std::size_t>(width * kSheetRows * kCell * 4), 0);
    // Cells by index: 0 star, 1 coin, 2 and 3 empty, 4 gem, 5 to 7 empty.
    PaintCell(sheet, width, 0, 0, Star);
    CopyCell(coin, kCell, 0, sheet, width, 1, 0);
    PaintCell(sheet, width, 0, 1, Gem);
    return Drawings{std::make_shared<const Engine::Texture>(kCell, kCell, std::move(coin)),
                    std::make_shared<const Engine::Texture>(width, kSheetRows * kCell, std::move(sheet))};
}

const std::shared_future<Drawings>& Painting() {
    static const std::shared_future<Drawings> painting = std::async(std::launch::async, Paint).share();
    return painting;
}

}  // namespace

void StartPaintingCurrencyIcons() { Painting(); }

void RegisterCurrencyIcons(Engine::Resources& resources) {
    const Drawings& drawings = Painting().get();
    resources.RegisterPicture(kCoinIcon, drawings.coin);
    resources.RegisterSpriteSheet(kInlineSprites, Engine::SpriteSheet(kInlineSprites, drawings.sheet, kSheetColumns, kSheetRows));
}

}  // namespace Content
