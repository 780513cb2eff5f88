#pragma once

#include <epoxy/gl.h>

#include <map>
#include <string>
#include <string_view>
#include <unordered_map>

typedef struct _TTF_Font TTF_Font;

namespace Desktop {

// Stretches of text rendered by SDL2_ttf (DejaVu Sans) into textures, white on clear so that a
// draw tints them with the run's colour. A stretch is rendered once and reused while frames keep
// drawing it; what no frame drew for a while is freed.
class TextCache {
public:
    struct Entry {
        GLuint texture = 0;
        int width = 0;
        int height = 0;
        long lastUsed = 0;
    };

    TextCache();
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // The stretch at a pixel size (clamped to 1..kMaxPixelSize); an empty entry for an empty stretch
    // or one the font cannot render.
    const Entry& Get(std::string_view text, int pixelSize, bool bold);
    // The height of a line at a pixel size.
    int LineHeight(int pixelSize, bool bold);
    void EndFrame();

    static constexpr int kMaxPixelSize = 400;

private:
    TTF_Font* Font(int pixelSize, bool bold);

    std::map<int, TTF_Font*> fonts_;  // by size * 2 + bold
    std::unordered_map<std::string, Entry> entries_;
    std::string key_;  // reused, so a lookup allocates nothing once its capacity has grown
    Entry empty_;
    long frame_ = 0;
};

}  // namespace Desktop
