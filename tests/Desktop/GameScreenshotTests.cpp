// The game as a player sees it: one run played in a hidden window of a virtual display, pictured at
// the start screen, during the fall through the floors and at the results. Each picture must show
// something (not one flat colour), the UI elements must show in their own colours inside the
// rectangles the layout gave them, and the falling character must be near the middle. The pictures
// are kept beside the build (start.png, boost-hint.png, fall.png, results.png) for a person to look at.

#include "XvfbDisplay.h"

#include <Desktop/GlWindow.h>
#include <Desktop/Renderer.h>
#include <Engine/Camera.h>
#include <Engine/Rendering/MeshRenderer.h>
#include <Engine/Scene.h>
#include <Engine/SceneObject.h>
#include <Engine/Ui/Button.h>
#include <Engine/Ui/Graphic.h>
#include <Engine/Ui/Image.h>
#include <Engine/Ui/RectTransform.h>
#include <Engine/Ui/Text.h>
#include <Game.Proto.One/CharacterController.h>
#include <Game.Proto.Shared/GameSignals.h>
#include <Game.Proto.Shared/ResultsWindow.h>
#include <Game.Proto.Shared/SceneMarkers.h>
#include <Game.Proto.Shared/StartGameWindow.h>
#include <TestSupport/BootedGame.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace DesktopTests {
namespace {

using Engine::Rect;
using Engine::Vector4;
using Game::Proto::One::CharacterController;
using namespace Game::Proto::Shared;

constexpr int kWidth = 540;
constexpr int kHeight = 960;

struct Shot {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // rows from the top
    Desktop::RenderStats stats;      // what drawing it took

    // Screen pixels: origin bottom left, as the UI and the cameras count them.
    Vector4 At(int x, int y) const {
        const std::size_t row = static_cast<std::size_t>(height - 1 - y);
        const std::size_t at = (row * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
        return Vector4(rgba[at], rgba[at + 1], rgba[at + 2], 255) / 255.f;
    }
    // The share of the pixels inside the rectangle (clipped to the picture) that pass the test.
    template <class F>
    float Share(Rect r, F&& test) const {
        const int x0 = std::max(0, static_cast<int>(std::ceil(r.x))), x1 = std::min(width, static_cast<int>(r.xMax()));
        const int y0 = std::max(0, static_cast<int>(std::ceil(r.y))), y1 = std::min(height, static_cast<int>(r.yMax()));
        int passed = 0, all = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x, ++all) passed += test(At(x, y)) ? 1 : 0;
        return all > 0 ? static_cast<float>(passed) / static_cast<float>(all) : 0.f;
    }
};

bool Near(Vector4 c, Engine::Color expected, float tolerance) {
    return std::abs(c.r - expected.r) <= tolerance && std::abs(c.g - expected.g) <= tolerance &&
           std::abs(c.b - expected.b) <= tolerance;
}

// A picture shows something: many colours, and no one colour covering nearly all of it.
void ExpectNotBlank(const Shot& shot, const char* what) {
    std::map<std::uint32_t, int> seen;
    int most = 0;
    for (std::size_t i = 0; i + 3 < shot.rgba.size(); i += 4) {
        const std::uint32_t c = shot.rgba[i] << 16 | shot.rgba[i + 1] << 8 | shot.rgba[i + 2];
        most = std::max(most, ++seen[c]);
    }
    EXPECT_GT(seen.size(), 50u) << what << ": a blank or flat picture";
    EXPECT_LT(most, shot.width * shot.height * 9 / 10) << what << ": one colour covers nearly all of the picture";
}

// A UI element of the picture: where to find it in the scene, and how much of its rectangle shows its
// own colour (a plain image most of it, a text the strokes of its letters: a few in a hundred of a
// short number in a wide box, none at all when the text is missing or elsewhere).
struct Element {
    const char* name;
    std::function<Engine::Graphic*(Engine::Runtime&)> find;
    float share;
};

void ExpectElementsInTheirRectangles(const Shot& shot, Engine::Runtime& runtime, const std::vector<Element>& elements,
                                     const char* what) {
    for (const Element& e : elements) {
        Engine::Graphic* graphic = e.find(runtime);
        ASSERT_NE(graphic, nullptr) << what << ": " << e.name << " is not in the scene";
        ASSERT_TRUE(graphic->isActiveAndEnabled()) << what << ": " << e.name << " is hidden";
        const Rect rect = graphic->rectTransform().GetScreenRect();
        const Engine::Color colour = graphic->color();
        const float inside = shot.Share(rect, [&](Vector4 c) { return Near(c, colour, 0.08f); });
        EXPECT_GE(inside, e.share) << what << ": " << e.name << " in " << rect.x << "," << rect.y << " "
                                   << rect.width << "x" << rect.height << " colour " << colour.r << "," << colour.g
                                   << "," << colour.b;
    }
}

template <class W>
std::function<Engine::Graphic*(Engine::Runtime&)> Member(std::function<Engine::Graphic*(W&)> get) {
    return [get](Engine::Runtime& runtime) -> Engine::Graphic* {
        W* window = runtime.FindObjectOfType<W>();
        return window != nullptr ? get(*window) : nullptr;
    };
}

std::function<Engine::Graphic*(Engine::Runtime&)> Named(std::string name) {
    return [name](Engine::Runtime& runtime) -> Engine::Graphic* {
        for (Engine::Graphic* g : runtime.FindObjectsOfType<Engine::Graphic>())
            if (g->sceneObject().name() == name) return g;
        return nullptr;
    };
}

class GameScreenshots : public ::testing::Test, protected TestSupport::BootedGame {
protected:
    static void SetUpTestSuite() { display_ = new XvfbDisplay(); }
    static void TearDownTestSuite() {
        delete display_;
        display_ = nullptr;
    }
    void SetUp() override {
        if (!display_->running()) GTEST_SKIP() << "No virtual display for the window tests: " << display_->failure();
        window_ = std::make_unique<Desktop::GlWindow>(kWidth, kHeight, true);
        Create();
        runtime().screen().SetSize(kWidth, kHeight);
        host->Boot();
        renderer_ = std::make_unique<Desktop::Renderer>();
    }
    void TearDown() override {
        renderer_.reset();
        Shutdown();
        window_.reset();
    }
    Shot Picture(const char* file) {
        const Desktop::RenderStats stats = renderer_->Render(runtime());
        Shot shot{renderer_->width(), renderer_->height(), renderer_->ReadPixels(), stats};
        Desktop::WritePng(std::string(JETFALL_DESKTOP_SHOT_DIR "/") + file, shot.width, shot.height, shot.rgba);
        return shot;
    }
    CharacterController* Character() { return runtime().FindObjectOfType<CharacterController>(); }
    Engine::Vector3 CharacterAt() { return Character()->sceneObject().transform().position(); }
    // A tap where the player sees the button.
    void Tap(Engine::Vector2 at) {
        runtime().input().QueuePointer(true, at);
        host->RunFrame();
        runtime().input().QueuePointer(false, at);
        host->RunFrame();
    }
    // Runs to the frame nearest the jump mark, where a tap makes a perfect jump; on the first run the
    // tutorial slows the run down before the mark and a tap close enough to it is the jump.
    bool RunToTheMark() {
        const float mark = runtime().FindObjectOfType<PerfectJumpMarker>()->sceneObject().transform().position().x;
        float previous = CharacterAt().x;
        return RunUntil([&] {
            const float x = CharacterAt().x, step = x - previous;
            previous = x;
            const bool slowed = step >= 0.f && step < 0.01f;
            return (step > 0.f && std::fabs(x - mark) <= std::fabs(x + step - mark)) ||
                   (slowed && mark - x < CharacterController::kFirstRunTapRange * 0.9f);
        }, 1200);
    }

    static XvfbDisplay* display_;
    std::unique_ptr<Desktop::GlWindow> window_;
    std::unique_ptr<Desktop::Renderer> renderer_;
};

XvfbDisplay* GameScreenshots::display_ = nullptr;

constexpr float kTextStrokes = 0.005f;

// The coin count at the top of the screen.
Engine::Graphic* CoinCount(Engine::Runtime& runtime) {
    for (Engine::Graphic* g : runtime.FindObjectsOfType<Engine::Graphic>()) {
        const Engine::SceneObject* parent = g->sceneObject().parent();
        if (g->sceneObject().name() == "Count" && parent != nullptr && parent->name() == "Coin Counter") return g;
    }
    return nullptr;
}

Engine::Graphic* ButtonImage(Engine::Button* button) {
    return button != nullptr ? button->sceneObject().GetComponent<Engine::Image>() : nullptr;
}

// What each picture must show where the layout put it. A new element of a screen is one more line.
const std::vector<Element>& StartElements() {
    static const std::vector<Element> elements{
        {"tap to start", Named("Tap To Start"), kTextStrokes},
        {"best floor caption", Named("Best Caption"), kTextStrokes},
        {"best floor", Named("Best Floor"), kTextStrokes},
        {"coin counter", CoinCount, kTextStrokes},
        {"fuel marker", Named("Fuel"), 0.8f},
    };
    return elements;
}
const std::vector<Element>& FallElements() {
    static const std::vector<Element> elements{
        {"floors count", Named("Floors Count"), kTextStrokes},
        {"coin counter", CoinCount, kTextStrokes},
        {"fuel marker", Named("Fuel"), 0.8f},
    };
    return elements;
}
const std::vector<Element>& ResultsElements() {
    static const std::vector<Element> elements{
        {"total earnings", Member<ResultsWindow>([](ResultsWindow& w) { return w.totalEarnings.Get(); }), kTextStrokes},
        {"floors destroyed", Member<ResultsWindow>([](ResultsWindow& w) { return w.floorsDestroyed.Get(); }), kTextStrokes},
        {"coin counter", CoinCount, kTextStrokes},
        {"collect button", Member<ResultsWindow>([](ResultsWindow& w) { return ButtonImage(w.collectButton.Get()); }), 0.6f},
        {"triple button",
         Member<ResultsWindow>([](ResultsWindow& w) { return ButtonImage(w.tripleEarningsButton.Get()); }), 0.6f},
    };
    return elements;
}

// One run: the start screen, a tap on it, a perfect jump at the mark, the hint to hold the screen, the
// fall through the floors and the results once their buttons have faded in.
TEST_F(GameScreenshots, ARunShowsWhatAPlayerSees) {
    ASSERT_TRUE(RunUntilStarted());
    Frames(90);
    const Shot start = Picture("start.png");
    ExpectNotBlank(start, "start");
    ExpectElementsInTheirRectangles(start, runtime(), StartElements(), "start");
    // The pale caption of the best floor reads on a dark plate, not on the pale sky.
    const Rect caption = Named("Best Caption")(runtime())->rectTransform().GetScreenRect();
    EXPECT_GT(start.Share(caption, [](Vector4 c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b < 0.35f; }), 0.5f);
    // The character stands inside the picture, waiting for the tap, not cut by its edge.
    const Engine::Vector3 standing = Engine::Camera::main()->WorldToScreenPoint(CharacterAt());
    EXPECT_GT(standing.x, 0.05f * kWidth);
    EXPECT_LT(standing.x, 0.95f * kWidth);

    StartGameWindow* window = runtime().FindObjectOfType<StartGameWindow>();
    ASSERT_NE(window, nullptr);
    const Rect button = window->startButton->rectTransform().GetScreenRect();
    Tap({button.x + button.width / 2.f, button.y + button.height / 2.f});
    ASSERT_EQ(Character()->state(), CharacterController::CharState::WaitForJump);
    ASSERT_TRUE(RunToTheMark());
    Tap({kWidth / 2.f, kHeight / 2.f});

    // On the way down the first run's second hint slows the fall until the player holds the screen;
    // the first hint has gone with the jump's tap.
    ASSERT_TRUE(RunUntil([&] { return Named("Hint 2_boost")(runtime()) != nullptr; }, 1200));
    Frames(20);
    const Shot hint = Picture("boost-hint.png");
    ExpectElementsInTheirRectangles(hint, runtime(), {{"boost hint", Named("Hint 2_boost"), kTextStrokes}}, "boost hint");
    EXPECT_EQ(Named("Hint 1_jump")(runtime()), nullptr) << "one hint at a time";
    Tap({kWidth / 2.f, kHeight / 2.f});  // the press closes the hint; let go, the fall keeps its free pace

    // The fall, a few frames after the second floor broke under the character.
    int broken = 0;
    auto floors = context().GetInstance<FloorDestroyed>()->Subscribe([&](std::int32_t, std::int32_t) { ++broken; });
    ASSERT_TRUE(RunUntil([&] { return broken >= 2; }, 1200));
    Frames(4);
    const Shot fall = Picture("fall.png");
    ExpectNotBlank(fall, "fall");
    ExpectElementsInTheirRectangles(fall, runtime(), FallElements(), "fall");
    // The character is near the middle, and it is there in the picture: its blue suit shows around
    // where the camera sees it.
    const Engine::Vector3 falling = Engine::Camera::main()->WorldToScreenPoint(CharacterAt());
    EXPECT_NEAR(falling.x, kWidth / 2.f, 0.2f * kWidth);
    EXPECT_NEAR(falling.y, kHeight / 2.f, 0.25f * kHeight);
    const Rect around{falling.x - 40.f, falling.y - 60.f, 80.f, 120.f};
    EXPECT_GT(fall.Share(around, [](Vector4 c) { return c.b > c.r + 0.2f && c.b > c.g + 0.1f; }), 0.02f)
        << "no suit around " << falling.x << "," << falling.y;
    // The whole scene, its city of thousands of boxes among it, in a few instanced draws.
    EXPECT_LE(fall.stats.drawCalls, 50) << fall.stats.meshInstances << " instances";

    ASSERT_TRUE(RunUntil([&] { return runtime().FindObjectOfType<ResultsWindow>() != nullptr; }, 3000));
    Frames(240);
    const Shot results = Picture("results.png");
    ExpectNotBlank(results, "results");
    ExpectElementsInTheirRectangles(results, runtime(), ResultsElements(), "results");
}

}  // namespace
}  // namespace DesktopTests
