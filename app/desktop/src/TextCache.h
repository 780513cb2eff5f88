#pragma once

#include <epoxy/gl.h>

#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace Desktop {

// Stretches of text rendered by SDL2_ttf (DejaVu Sans), white on clear so that a draw tints them
// with the run's colour, packed into one atlas texture. The atlas also holds a white patch that
// plain-coloured images draw with, so that a UI of texts and plain panels is one texture and one
// draw. A stretch is rendered once and reused while frames keep drawing it. When the atlas is full,
// a stretch gets a texture of its own for that frame, and the atlas is emptied at the end of the
// frame to be packed afresh with what the next frames draw.
class TextCache {
public:
    struct Entry {
        GLuint texture = 0;  // the atlas, or a texture of its own
        int width = 0;
        int height = 0;
        float u0 = 0.f, v0 = 0.f, u1 = 0.f, v1 = 0.f;  // its corners in the texture, top left and bottom right
        long lastUsed = 0;
    };

    // A screen's texts fill about a tenth of it; the driver keeps the whole of it in memory (16 MB
    // at 2048), and a frame that draws more still shows, with textures of its own.
    static constexpr int kAtlasSize = 1024;
    static constexpr int kMaxPixelSize = 400;

    TextCache();
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // The stretch at a pixel size (clamped to 1..kMaxPixelSize); an empty entry (no texture) for an
    // empty stretch or one the font cannot render.
    const Entry& Get(std::string_view text, int pixelSize, bool bold);
    // The height of a line at a pixel size.
    int LineHeight(int pixelSize, bool bold);
    GLuint atlas() const { return atlas_; }
    // Texture coordinates inside the atlas' white patch.
    float whiteU() const { return whiteUv_; }
    float whiteV() const { return whiteUv_; }
    void EndFrame();

private:
    TTF_Font* Font(int pixelSize, bool bold);
    bool Pack(int width, int height, int& x, int& y);
    void EmptyAtlas();

    std::map<int, TTF_Font*> fonts_;  // by size * 2 + bold
    std::unordered_map<std::string, Entry> entries_;
    std::vector<GLuint> ownTextures_;  // this frame's stretches that did not fit the atlas
    std::string key_;  // reused, so a lookup allocates nothing once its capacity has grown
    Entry empty_;
    GLuint atlas_ = 0;
    float whiteUv_ = 0.f;
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
    bool overflowed_ = false;
    long frame_ = 0;
};

}  // namespace Desktop
