/*
 * Turns stretches of text into white RGBA pixels with SDL_ttf and keeps them in textures, to be
 * looked up by size, weight and characters. Get returns an entry with its texture and coordinates,
 * rendering on a miss. Most room is in one atlas, filled in rows called shelves by Pack; once it
 * is full, new stretches get textures of their own until EndFrame empties everything. Entries are
 * therefore good for the current frame only, and EndFrame must come after the drawing.
 */
#include "TextCache.h"

#include "TextureCache.h"

#include <Engine/Log.h>

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace Desktop {
namespace {
constexpr long kKeepUnusedFrames = 300;
constexpr int kWhitePatch = 4;  // the white patch's side, at the atlas' top left
constexpr int kPadding = 1;     // between stretches, so smooth sampling does not bleed
}  // namespace

// SDL_ttf is started before any OpenGL object is made, so a failure here leaves nothing to delete.
TextCache::TextCache() {
    // SDL_ttf counts its users: each cache starts it once and ends it once.
    if (TTF_Init() != 0) throw std::runtime_error(std::string("SDL_ttf does not start: ") + TTF_GetError());
    glGenTextures(1, &atlas_);
    glBindTexture(GL_TEXTURE_2D, atlas_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kAtlasSize, kAtlasSize, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    const std::vector<std::uint8_t> white(kWhitePatch * kWhitePatch * 4, 255);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kWhitePatch, kWhitePatch, GL_RGBA, GL_UNSIGNED_BYTE, white.data());
    // The middle of the patch: 2 texels in from the corner, so smooth sampling there blends white
    // with white only.
    whiteUv_ = (kWhitePatch / 2.f) / kAtlasSize;
    EmptyAtlas();
}

// Fonts must be closed while SDL_ttf is still running, so TTF_Quit comes last.
TextCache::~TextCache() {
    EmptyAtlas();
    glDeleteTextures(1, &atlas_);
    for (auto& [key, font] : fonts_) TTF_CloseFont(font);
    TTF_Quit();
}

// Forgets the stretches but not the pixels, which later uploads overwrite; the white patch is
// kept. Entries handed out before are invalid afterwards, so this must not happen between Get and
// the draw.
void TextCache::EmptyAtlas() {
    entries_.clear();
    for (GLuint texture : ownTextures_) glDeleteTextures(1, &texture);
    ownTextures_.clear();
    // The first shelf starts beside the white patch.
    shelfX_ = kWhitePatch + kPadding;
    shelfY_ = 0;
    shelfHeight_ = kWhitePatch;
    overflowed_ = false;
}

// Places a box on the current shelf or starts a new one below. After the white patch, a 100x20
// stretch lands at (5, 0), the next goes to x = 106, and the next shelf begins at y = 21. False
// means no room; x and y are then left alone.
bool TextCache::Pack(int width, int height, int& x, int& y) {
    if (width + kPadding > kAtlasSize || height + kPadding > kAtlasSize) return false;
    if (shelfX_ + width + kPadding > kAtlasSize) {
        // The next shelf.
        shelfY_ += shelfHeight_ + kPadding;
        // The white patch is beside the first shelf only, so later ones start at the left edge.
        shelfX_ = 0;
        shelfHeight_ = 0;
    }
    if (shelfY_ + height + kPadding > kAtlasSize) return false;
    x = shelfX_;
    y = shelfY_;
    shelfX_ += width + kPadding;
    shelfHeight_ = std::max(shelfHeight_, height);
    return true;
}

// Opens each size and weight once and keeps it until destruction. The key packs both: size 12
// gives 24 for regular and 25 for bold. If the bold file is missing, the regular font is stored
// under the bold key, so the search is not repeated.
TTF_Font* TextCache::Font(int pixelSize, bool bold) {
    const int key = pixelSize * 2 + (bold ? 1 : 0);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    TTF_Font* font = TTF_OpenFont(bold ? JETFALL_FONT_BOLD : JETFALL_FONT_REGULAR, pixelSize);
    if (font == nullptr && bold) font = TTF_OpenFont(JETFALL_FONT_REGULAR, pixelSize);
    if (font == nullptr) {
        throw std::runtime_error(std::string("The font DejaVu Sans cannot be opened (install fonts-dejavu-core): ") + TTF_GetError());
    }
    fonts_.emplace(key, font);
    return font;
}

// Clamps the size as Get does, so the line height belongs to the font the text is really drawn
// with.
int TextCache::LineHeight(int pixelSize, bool bold) {
    return TTF_FontLineSkip(Font(std::clamp(pixelSize, 1, kMaxPixelSize), bold));
}

const TextCache::Entry& TextCache::Get(std::string_view text, int pixelSize, bool bold) {
    if (text.empty()) return empty_;
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    // The letter after the size keeps keys apart: size 1 with text "2" gives "1r2", while size 12
    // starts with "12r". The member string is reused, so a hit usually allocates nothing.
    key_.clear();
    key_ += std::to_string(pixelSize);
    key_ += bold ? 'b' : 'r';
    key_ += text;
    if (auto it = entries_.find(key_); it != entries_.end()) {
        it->second.lastUsed = frame_;
        return it->second;
    }
    // A string_view need not end in a null character, which SDL_ttf requires.
    const std::string characters(text);
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(Font(pixelSize, bold), characters.c_str(), SDL_Color{255, 255, 255, 255});
    if (rendered == nullptr) {
        Engine::Log::Warning(std::string("A text cannot be rendered: ") + TTF_GetError());
        // The failure is not stored, so the next request for this text tries again.
        return empty_;
    }
    // RGBA32 means the byte order R, G, B, A on both little and big endian machines, matching the
    // GL_RGBA upload.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (rgba == nullptr) return empty_;
    Entry entry;
    entry.width = rgba->w;
    entry.height = rgba->h;
    // Rows may be padded: copy them tight for the upload.
    std::string tight(static_cast<std::size_t>(rgba->w) * static_cast<std::size_t>(rgba->h) * 4, '\0');
    for (int row = 0; row < rgba->h; ++row) {
        std::copy_n(static_cast<const char*>(rgba->pixels) + static_cast<std::ptrdiff_t>(row) * rgba->pitch,
                    static_cast<std::size_t>(rgba->w) * 4, tight.data() + static_cast<std::size_t>(row) * rgba->w * 4);
    }
    SDL_FreeSurface(rgba);
    int x = 0, y = 0;
    // After the first failure packing is not tried again this frame, even for a stretch that would
    // fit.
    if (!overflowed_ && Pack(entry.width, entry.height, x, y)) {
        glBindTexture(GL_TEXTURE_2D, atlas_);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, entry.width, entry.height, GL_RGBA, GL_UNSIGNED_BYTE, tight.data());
        entry.texture = atlas_;
        const float size = static_cast<float>(kAtlasSize);
        entry.u0 = static_cast<float>(x) / size;
        entry.v0 = static_cast<float>(y) / size;
        entry.u1 = static_cast<float>(x + entry.width) / size;
        entry.v1 = static_cast<float>(y + entry.height) / size;
    } else {
        // Full: this frame's quads already point into the atlas, so it is emptied only once the
        // frame is drawn; until then the stretch has a texture of its own.
        overflowed_ = true;
        entry.texture = TextureCache::Upload(entry.width, entry.height, tight.data(), true);
        ownTextures_.push_back(entry.texture);
        entry.u0 = 0.f;
        entry.v0 = 0.f;
        entry.u1 = 1.f;
        entry.v1 = 1.f;
    }
    entry.lastUsed = frame_;
    return entries_.emplace(key_, entry).first->second;
}

// Ends the frame after the quads are drawn. An overflow empties the atlas now, and the stretches
// still in use are rendered afresh when next asked for.
void TextCache::EndFrame() {
    ++frame_;
    if (overflowed_) {
        EmptyAtlas();
        return;
    }
    // Stretches not drawn for a while leave the lookup; their atlas room comes back when the atlas
    // is next emptied.
    if (frame_ % 60 != 0) return;
    // Runs every 60th frame: a stretch last used in frame 100 leaves in frame 420, the first such
    // frame more than 300 later. Entries with a texture of their own do not get here, as an
    // overflow returns above, so no texture is lost.
    std::erase_if(entries_, [&](const auto& item) { return frame_ - item.second.lastUsed > kKeepUnusedFrames; });
}

}  // namespace Desktop
