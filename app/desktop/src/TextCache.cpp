#include "TextCache.h"

#include "TextureCache.h"

#include <Engine/Log.h>

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <stdexcept>
#include <string>

namespace Desktop {
namespace {
constexpr long kKeepUnusedFrames = 300;
}

TextCache::TextCache() {
    // SDL_ttf counts its users: each cache starts it once and ends it once.
    if (TTF_Init() != 0) throw std::runtime_error(std::string("SDL_ttf does not start: ") + TTF_GetError());
}

TextCache::~TextCache() {
    for (auto& [key, entry] : entries_) glDeleteTextures(1, &entry.texture);
    for (auto& [key, font] : fonts_) TTF_CloseFont(font);
    TTF_Quit();
}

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

int TextCache::LineHeight(int pixelSize, bool bold) {
    return TTF_FontLineSkip(Font(std::clamp(pixelSize, 1, kMaxPixelSize), bold));
}

const TextCache::Entry& TextCache::Get(std::string_view text, int pixelSize, bool bold) {
    if (text.empty()) return empty_;
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    key_.clear();
    key_ += std::to_string(pixelSize);
    key_ += bold ? 'b' : 'r';
    key_ += text;
    if (auto it = entries_.find(key_); it != entries_.end()) {
        it->second.lastUsed = frame_;
        return it->second;
    }
    const std::string characters(text);
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(Font(pixelSize, bold), characters.c_str(), SDL_Color{255, 255, 255, 255});
    if (rendered == nullptr) {
        Engine::Log::Warning(std::string("A text cannot be rendered: ") + TTF_GetError());
        return empty_;
    }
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
    entry.texture = TextureCache::Upload(entry.width, entry.height, tight.data(), true);
    entry.lastUsed = frame_;
    return entries_.emplace(key_, entry).first->second;
}

void TextCache::EndFrame() {
    ++frame_;
    if (frame_ % 60 != 0) return;
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (frame_ - it->second.lastUsed > kKeepUnusedFrames) {
            glDeleteTextures(1, &it->second.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace Desktop
