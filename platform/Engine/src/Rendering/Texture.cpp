/*
 * Holds a picture in memory as four bytes per pixel and builds it from encoded image data through
 * stb_image. Decoding checks the byte count, then the sides named in the header, and only then
 * unpacks the pixels. The result still passes through the constructor, which ties the buffer size
 * to the sides, so a pixel read has only its coordinates to check.
 */
#include <Engine/Rendering/Texture.h>
#include <stb/stb_image.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace Engine {
namespace {

bool SidesAllowed(int width, int height) {
    return width >= 1 && height >= 1 && width <= Texture::kMaxSide && height <= Texture::kMaxSide;
}

std::string FailureReason() {
    const char* reason = stbi_failure_reason();
    return reason != nullptr ? reason : "unknown reason";
}

}  // namespace

Texture::Texture(int width, int height, std::vector<std::uint8_t> rgba)
    : width_(width), height_(height), rgba_(std::move(rgba)) {
    if (!SidesAllowed(width, height))
        throw std::invalid_argument("A texture's sides must lie between 1 and " + std::to_string(kMaxSide) +
                                    " pixels");
    // The sides are widened before multiplying, so the product is not computed in int. A 2x3
    // texture needs exactly 24 bytes.
    if (rgba_.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u)
        throw std::invalid_argument("A texture needs four bytes for each of its pixels");
}

Texture Texture::Decode(std::span<const std::uint8_t> bytes) {
    // stb_image takes the length as an int, so anything past INT32_MAX is refused before the cast
    // below.
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT32_MAX))
        throw std::invalid_argument("Image data is empty or too large");
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int length = static_cast<int>(bytes.size());
    // The header is read first: the sides are checked before any pixel memory is asked for.
    int width = 0, height = 0, channels = 0;
    if (stbi_info_from_memory(data, length, &width, &height, &channels) == 0)
        throw std::invalid_argument("Image data could not be decoded: " + FailureReason());
    if (!SidesAllowed(width, height))
        throw std::invalid_argument("Image is " + std::to_string(width) + "x" + std::to_string(height) +
                                    " pixels, more than " + std::to_string(kMaxSide) + " on a side");
    // The 4 asks for four channels whatever the file holds, so channels plays no part in the size.
    // The deleter frees the buffer even if copying it into the vector throws.
    std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
        stbi_load_from_memory(data, length, &width, &height, &channels, 4), stbi_image_free);
    if (!pixels) throw std::invalid_argument("Image data could not be decoded: " + FailureReason());
    const std::size_t size = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u;
    return Texture(width, height, std::vector<std::uint8_t>(pixels.get(), pixels.get() + size));
}

Texture::Pixel Texture::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        throw std::out_of_range("A pixel outside the texture was asked for");
    // Rows lie one after another: with a width of 4, pixel (1, 2) starts at (2 * 4 + 1) * 4 = 36.
    const std::size_t at =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4u;
    return Pixel{rgba_[at], rgba_[at + 1], rgba_[at + 2], rgba_[at + 3]};
}

}  // namespace Engine
