#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace Engine {

// The pixels of a picture: 8-bit red, green, blue and alpha, rows from the top one down.
class Texture {
public:
    using Pixel = std::array<std::uint8_t, 4>;

    // Largest width or height accepted, so a damaged or hostile file cannot ask for gigabytes.
    static constexpr int kMaxSide = 8192;

    // rgba holds width x height x 4 bytes; sides are 1..kMaxSide.
    Texture(int width, int height, std::vector<std::uint8_t> rgba);

    // Decodes a PNG file's bytes (other formats stb_image reads work too). Data that cannot be
    // decoded, or a picture larger than kMaxSide, is an std::invalid_argument naming the reason.
    static Texture Decode(std::span<const std::uint8_t> bytes);

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<std::uint8_t>& pixels() const { return rgba_; }
    Pixel GetPixel(int x, int y) const;  // x from the left, y from the top; outside is an error

private:
    int width_;
    int height_;
    std::vector<std::uint8_t> rgba_;
};

}  // namespace Engine
