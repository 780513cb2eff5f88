/*
 * Gives each test a fresh window, runtime and renderer for the demo scene, while the tests of a
 * suite share one virtual display. SetUp leaves the scene loaded, Render advances and draws it,
 * and the returned picture is sampled through At.
 */
#include "RenderFixture.h"

#include <Engine/Camera.h>

namespace DesktopTests {

XvfbDisplay* DemoRender::display_ = nullptr;

// Rows are stored from the top while y counts from the bottom: at height 320, y 0 reads row 319.
// Neither coordinate is range-checked.
Engine::Vector4 Picture::At(int x, int y) const {
    const std::size_t row = static_cast<std::size_t>(height - 1 - y);
    const std::size_t at = (row * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
    return Engine::Vector4(rgba[at], rgba[at + 1], rgba[at + 2], rgba[at + 3]) / 255.f;
}

void DemoRender::SetUpTestSuite() { display_ = new XvfbDisplay(); }

void DemoRender::TearDownTestSuite() {
    delete display_;
    display_ = nullptr;
}

void DemoRender::SetUp() {
    if (!display_->running()) GTEST_SKIP() << "No virtual display for the window tests: " << display_->failure();
    window_ = std::make_unique<Desktop::GlWindow>(Demo::kWidth, Demo::kHeight, true);
    runtime_ = std::make_unique<Engine::Runtime>();
    runtime_->screen().SetSize(Demo::kWidth, Demo::kHeight);
    RegisterDemo(*runtime_);
    runtime_->scenes().LoadSceneAsync("Demo", Engine::LoadSceneMode::Single);
    for (int i = 0; i < 3; ++i) runtime_->RunFrame(1.f / 60.f);
    renderer_ = std::make_unique<Desktop::Renderer>();
}

// Reverse order of creation, so the window outlives the renderer. After a skipped SetUp the
// pointers are null and the resets do nothing.
void DemoRender::TearDown() {
    renderer_.reset();
    runtime_.reset();
    window_.reset();
}

Picture DemoRender::Render(int frames) {
    for (int i = 0; i < frames; ++i) {
        runtime_->RunFrame(1.f / 60.f);
        stats_ = renderer_->Render(*runtime_);
    }
    return Picture{renderer_->width(), renderer_->height(), renderer_->ReadPixels()};
}

Engine::Vector2 DemoRender::OnScreen(Engine::Vector3 world) const {
    return Engine::Vector2(Engine::Camera::main()->WorldToScreenPoint(world));
}

}  // namespace DesktopTests
