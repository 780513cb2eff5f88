#pragma once

#include "DemoScene.h"
#include "XvfbDisplay.h"

#include <Desktop/GlWindow.h>
#include <Desktop/Renderer.h>
#include <Engine/Math.h>
#include <Engine/Runtime.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace DesktopTests {

// A rendered picture, sampled in screen pixels (origin bottom left, as the UI lays out).
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // rows from the top

    Engine::Vector4 At(int x, int y) const;
    // Pixels inside the rectangle that pass the test.
    template <class F>
    int Count(Engine::Rect rect, F&& test) const {
        int n = 0;
        for (int y = static_cast<int>(rect.y); y < static_cast<int>(rect.yMax()); ++y)
            for (int x = static_cast<int>(rect.x); x < static_cast<int>(rect.xMax()); ++x)
                if (test(At(x, y))) ++n;
        return n;
    }
};

// The demo scene loaded in a runtime of its own and drawn offscreen in a hidden window of a virtual
// display. Skipped, saying why, when no virtual display can be started.
class DemoRender : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    Picture Render(int frames = 1);
    // Where a world point shows on screen.
    Engine::Vector2 OnScreen(Engine::Vector3 world) const;

    Engine::Runtime& runtime() { return *runtime_; }
    const Desktop::RenderStats& stats() const { return stats_; }

    static XvfbDisplay* display_;
    std::unique_ptr<Desktop::GlWindow> window_;
    std::unique_ptr<Engine::Runtime> runtime_;
    std::unique_ptr<Desktop::Renderer> renderer_;
    Desktop::RenderStats stats_;
};

}  // namespace DesktopTests
