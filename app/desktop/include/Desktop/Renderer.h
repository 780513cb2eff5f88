#pragma once

#include <Desktop/RenderStats.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

namespace Engine {
class Runtime;
}

namespace Desktop {

class SceneRenderer;
class UiRenderer;
class TextureCache;
class TextCache;

// Draws a frame of the runtime's loaded scenes into an offscreen framebuffer of the screen's size:
// the scene through the main camera (meshes, shadows, particles), then the UI canvases on top. The
// picture can then be shown in the window or read back. Needs a current OpenGL 3.3 core context
// for its whole life.
class Renderer {
public:
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Builds the frame's draw lists and submits them (Prepare, then Submit). Returns what was sent.
    const RenderStats& Render(Engine::Runtime& runtime);
    // The two halves of a frame: building the draw lists from the scenes (CPU only; text is
    // rendered into textures here on first use), and sending them to the driver.
    void Prepare(Engine::Runtime& runtime);
    const RenderStats& Submit(Engine::Runtime& runtime);
    // Copies the last frame into the window's framebuffer, scaled to fit its drawable size.
    void Present(int drawableWidth, int drawableHeight) const;
    // The last frame's pixels, RGBA rows from the top.
    std::vector<std::uint8_t> ReadPixels() const;
    int width() const { return width_; }
    int height() const { return height_; }

private:
    void EnsureTarget(int width, int height);

    std::unique_ptr<TextureCache> textures_;
    std::unique_ptr<TextCache> texts_;
    std::unique_ptr<SceneRenderer> scene_;
    std::unique_ptr<UiRenderer> ui_;
    unsigned framebuffer_ = 0, color_ = 0, depth_ = 0;
    int width_ = 0, height_ = 0;
    RenderStats stats_;
};

// Writes RGBA pixels (rows from the top) to a PNG file; an error naming the file when it cannot.
void WritePng(const std::filesystem::path& file, int width, int height, const std::vector<std::uint8_t>& rgba);

}  // namespace Desktop
