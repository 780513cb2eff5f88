/*
 * Draws a frame into an offscreen framebuffer and copies it to the window or into memory. Prepare
 * builds the scene's lists through the main camera and then the UI's, and Submit sizes the target,
 * clears it, draws the scene and then the UI over it, and ends the caches' frame. Render runs the
 * two in that order. Present and ReadPixels work from the framebuffer and the size that Submit
 * left behind, so they come after it. All but the list building talks to OpenGL directly, so a
 * current context is needed, also on destruction.
 */
#include <Desktop/Renderer.h>

#include "SceneRenderer.h"
#include "TextCache.h"
#include "TextureCache.h"
#include "UiRenderer.h"

#include <Engine/Camera.h>
#include <Engine/Runtime.h>
#include <Engine/Ui/Canvas.h>

#include <epoxy/gl.h>

#include <algorithm>
#include <stdexcept>

namespace Desktop {
namespace {
// What shows where no camera draws: the sky of the game's scenes.
constexpr float kClear[4] = {0.53f, 0.70f, 0.88f, 1.f};
}  // namespace

Renderer::Renderer()
    : textures_(std::make_unique<TextureCache>()),
      texts_(std::make_unique<TextCache>()),
      scene_(std::make_unique<SceneRenderer>()),
      ui_(std::make_unique<UiRenderer>()) {}

// The explicit resets fix the order whatever the order of the members in the class: the two
// renderers go before the caches they draw from. The OpenGL objects are made on the first
// EnsureTarget, so a name of 0 means that no frame was ever submitted.
Renderer::~Renderer() {
    ui_.reset();
    scene_.reset();
    texts_.reset();
    textures_.reset();
    if (framebuffer_ != 0) glDeleteFramebuffers(1, &framebuffer_);
    if (color_ != 0) glDeleteRenderbuffers(1, &color_);
    if (depth_ != 0) glDeleteRenderbuffers(1, &depth_);
}

void Renderer::EnsureTarget(int width, int height) {
    // A window without area gives 0, which becomes 1 here: there is still a target to draw into,
    // and Present can divide by the size.
    width = std::max(1, width);
    height = std::max(1, height);
    if (framebuffer_ != 0 && width == width_ && height == height_) return;
    // The names are made once. A later change of size gives the same renderbuffers new storage, so
    // framebuffer_ stays the same number for as long as the renderer lives.
    if (framebuffer_ == 0) {
        glGenFramebuffers(1, &framebuffer_);
        glGenRenderbuffers(1, &color_);
        glGenRenderbuffers(1, &depth_);
    }
    glBindRenderbuffer(GL_RENDERBUFFER, color_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    // A renderbuffer size the driver cannot serve shows up here, before anything is drawn into the
    // target.
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        throw std::runtime_error("The offscreen framebuffer cannot be made at " + std::to_string(width) + "x" + std::to_string(height));
    }
    width_ = width;
    height_ = height;
}

const RenderStats& Renderer::Render(Engine::Runtime& runtime) {
    Prepare(runtime);
    return Submit(runtime);
}

void Renderer::Prepare(Engine::Runtime& runtime) {
    if (Engine::Camera* camera = Engine::Camera::main()) {
        Engine::Camera::RenderingScope scope(*camera);
        scene_->Prepare(*camera);
    }
    // The layout of this frame's last changes (made after the frame's own layout pass).
    Engine::Canvas::ForceUpdateCanvases();
    ui_->Prepare(runtime.resources(), *textures_, *texts_);
}

// Draws what the last Prepare built, so that must have run for this frame. The result refers to
// stats_, which the next Submit resets; copy it to keep a frame's numbers.
const RenderStats& Renderer::Submit(Engine::Runtime& runtime) {
    stats_ = {};
    const Engine::Screen& screen = runtime.screen();
    EnsureTarget(screen.width, screen.height);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, width_, height_);
    // glClear obeys the depth mask: with writing left off by an earlier pass, the old depths would
    // stay and hide the new frame.
    glDepthMask(GL_TRUE);
    glClearColor(kClear[0], kClear[1], kClear[2], kClear[3]);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // The camera drawn with is the one the lists were built for; without one only the UI shows.
    if (Engine::Camera* camera = Engine::Camera::main()) {
        Engine::Camera::RenderingScope scope(*camera);
        scene_->Draw(*camera, runtime.resources(), *textures_, framebuffer_, width_, height_, stats_);
    }
    ui_->Draw(framebuffer_, width_, height_, stats_);
    // The caches end their frame only after both draws, because TextCache may empty its atlas and
    // delete textures that the UI's quads still point to.
    textures_->EndFrame();
    texts_->EndFrame();
    return stats_;
}

// Copies the finished picture to the window, scaled to fit and centred. A 400x800 picture in a
// 600x400 window gets the smaller of 1.5 and 0.5 as its scale, so it becomes 200x400 and starts at
// x = 200, y = 0.
void Renderer::Present(int drawableWidth, int drawableHeight) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glViewport(0, 0, drawableWidth, drawableHeight);
    // The window is cleared to black first, so the bars beside the picture do not show an earlier
    // frame.
    glClearColor(0.f, 0.f, 0.f, 1.f);
    glClear(GL_COLOR_BUFFER_BIT);
    // Letterboxed: the picture keeps its shape when the window's differs for a moment.
    const float scale = std::min(static_cast<float>(drawableWidth) / static_cast<float>(width_),
                                 static_cast<float>(drawableHeight) / static_cast<float>(height_));
    const int w = static_cast<int>(static_cast<float>(width_) * scale);
    const int h = static_cast<int>(static_cast<float>(height_) * scale);
    const int x = (drawableWidth - w) / 2;
    const int y = (drawableHeight - h) / 2;
    glBlitFramebuffer(0, 0, width_, height_, x, y, x + w, y + h, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Returns four bytes a pixel, RGBA, with the top row first. It reads the offscreen target, not the
// window, so the picture has no bars and does not depend on the window's size.
std::vector<std::uint8_t> Renderer::ReadPixels() const {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    // With a leftover alignment of 8, a row of 3 pixels (12 bytes) would be written as 16 and run
    // past the vector.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // OpenGL reads rows from the bottom; pictures are stored from the top.
    const std::size_t row = static_cast<std::size_t>(width_) * 4;
    // Swaps rows from both ends towards the middle. Of 5 rows, 0 and 4 then 1 and 3 change places,
    // and row 2 stays.
    for (int y = 0; y < height_ / 2; ++y) {
        std::swap_ranges(pixels.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(y) * row),
                         pixels.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(y + 1) * row),
                         pixels.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(height_ - 1 - y) * row));
    }
    return pixels;
}

}  // namespace Desktop
