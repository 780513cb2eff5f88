/*
 * Uploads pictures to OpenGL on demand and deletes their textures once they fall out of use. Get
 * stamps each entry with the current frame count, and EndFrame advances that count and sweeps by
 * it. Construction, destruction and both of these calls need the GL context to be current.
 */
#include "TextureCache.h"

#include <array>
#include <cstdint>

namespace Desktop {
namespace {
constexpr long kKeepUnusedFrames = 600;
}

TextureCache::TextureCache() {
    const std::array<std::uint8_t, 4> white{255, 255, 255, 255};
    white_ = Upload(1, 1, white.data(), false);
}

TextureCache::~TextureCache() {
    for (auto& [key, entry] : entries_) glDeleteTextures(1, &entry.id);
    glDeleteTextures(1, &white_);
}

GLuint TextureCache::Upload(int width, int height, const void* rgba, bool smooth) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, smooth ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, smooth ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return id;
}

GLuint TextureCache::Get(const std::shared_ptr<const Engine::Texture>& texture) {
    if (!texture) return white_;
    auto it = entries_.find(texture.get());
    // An expired handle locks to null, which differs from the caller's live picture, so the old
    // texture is deleted and the picture uploaded anew.
    if (it != entries_.end() && it->second.source.lock() != texture) {
        glDeleteTextures(1, &it->second.id);
        entries_.erase(it);
        it = entries_.end();
    }
    if (it == entries_.end()) {
        Entry entry;
        entry.source = texture;
        entry.id = Upload(texture->width(), texture->height(), texture->pixels().data(), true);
        it = entries_.emplace(texture.get(), entry).first;
    }
    it->second.lastUsed = frame_;
    return it->second.id;
}

void TextureCache::EndFrame() {
    ++frame_;
    // The sweep runs on every 60th frame only: a living picture last drawn at frame 10 survives
    // the sweep at 600 (590 frames unused) and goes at 660 (650).
    if (frame_ % 60 != 0) return;
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.source.expired() || frame_ - it->second.lastUsed > kKeepUnusedFrames) {
            glDeleteTextures(1, &it->second.id);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace Desktop
