/*
 * Saves RGBA pixels, four bytes each with no padding between rows, as a PNG file, throwing on
 * failure.
 */
#include <Desktop/Renderer.h>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>

#include <stdexcept>

namespace Desktop {

void WritePng(const std::filesystem::path& file, int width, int height, const std::vector<std::uint8_t>& rgba) {
    // The factors are widened before multiplying, so large sizes do not overflow int; 2 by 2 needs
    // 16 bytes.
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        throw std::invalid_argument("A picture's pixels do not match its size");
    }
    if (stbi_write_png(file.string().c_str(), width, height, 4, rgba.data(), width * 4) == 0) {
        throw std::runtime_error("The picture cannot be written to " + file.string());
    }
}

}  // namespace Desktop
