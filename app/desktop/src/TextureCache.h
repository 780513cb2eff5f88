#pragma once

#include <Engine/Rendering/Texture.h>

#include <epoxy/gl.h>

#include <memory>
#include <unordered_map>

namespace Desktop {

// The GPU copies of the engine's pictures. A picture is uploaded on first use and kept while it is
// alive and drawn; one that has gone, or that no frame drew for a while, is freed. Entries are found
// by the picture's address but checked against a weak handle, so a new picture at a freed address
// is never shown with the old one's pixels.
class TextureCache {
public:
    TextureCache();
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    GLuint Get(const std::shared_ptr<const Engine::Texture>& texture);
    // A 1x1 white picture: plain colours are drawn with it.
    GLuint white() const { return white_; }
    // Called once a frame: frees what has gone or was not drawn for a while.
    void EndFrame();

    static GLuint Upload(int width, int height, const void* rgba, bool smooth);

private:
    struct Entry {
        std::weak_ptr<const Engine::Texture> source;
        GLuint id = 0;
        long lastUsed = 0;
    };
    std::unordered_map<const Engine::Texture*, Entry> entries_;
    GLuint white_ = 0;
    long frame_ = 0;
};

}  // namespace Desktop
