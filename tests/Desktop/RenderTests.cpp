#include "RenderFixture.h"

#include <Desktop/Renderer.h>
#include <Engine/Rendering/Lighting.h>
#include <Engine/Rendering/MeshRenderer.h>
#include <Engine/Scene.h>
#include <Engine/SceneObject.h>
#include <Engine/Ui/RectTransform.h>
#include <Engine/Ui/Text.h>

#include <cmath>
#include <set>
#include <string>

namespace DesktopTests {
namespace {

using Engine::Rect;
using Engine::Vector4;

float Brightness(Vector4 c) { return (c.r + c.g + c.b) / 3.f; }
bool Near(Vector4 c, Vector4 expected, float tolerance) {
    return std::abs(c.r - expected.r) <= tolerance && std::abs(c.g - expected.g) <= tolerance && std::abs(c.b - expected.b) <= tolerance;
}
// The colour of the title's first run (#ffcc00).
bool TitleYellow(Vector4 c) { return c.r > 0.9f && c.g > 0.65f && c.g < 0.9f && c.b < 0.15f; }

Engine::SceneObject* Find(Engine::Runtime& runtime, const char* name) {
    for (const auto& object : runtime.scenes().GetActiveScene()->roots()) {
        if (object->name() == name) return object.get();
    }
    return nullptr;
}

// The whole scene drawn: something of every colour, the 3D objects where the camera sees them. The
// picture is kept beside the build for a person to look at.
TEST_F(DemoRender, DrawsTheSceneAndItsUi) {
    const Picture picture = Render(30);
    Desktop::WritePng(JETFALL_DESKTOP_SHOT_DIR "/demo.png", picture.width, picture.height, picture.rgba);

    std::set<std::uint32_t> colours;
    for (std::size_t i = 0; i + 3 < picture.rgba.size(); i += 4 * 7) {
        colours.insert(picture.rgba[i] << 16 | picture.rgba[i + 1] << 8 | picture.rgba[i + 2]);
    }
    EXPECT_GT(colours.size(), 100u) << "a blank or flat picture";

    // The red box's lit top is red (a wrong winding or a lost transform would show ground or sky).
    const Engine::Vector2 box = OnScreen(Demo::kRedBox + Engine::Vector3(0.f, 0.5f, 0.f));
    const Vector4 c = picture.At(static_cast<int>(box.x), static_cast<int>(box.y));
    EXPECT_GT(c.r, c.g + 0.3f) << "at " << box.x << "," << box.y;
    EXPECT_GT(c.r, c.b + 0.3f);
    EXPECT_GT(stats().particles, 0);
}

// UI images land in their rectangles: plain colour exactly inside, the picture the right way up,
// a transparency group's alpha blending over what is below.
TEST_F(DemoRender, ImagesFillTheirRectangles) {
    const Picture picture = Render();
    const Rect s = Demo::kSwatch;
    EXPECT_TRUE(Near(picture.At(static_cast<int>(s.x + s.width / 2), static_cast<int>(s.y + s.height / 2)), Demo::kSwatchColor, 0.02f));
    // Every pixel of the rectangle, and none just beyond its edges.
    EXPECT_EQ(picture.Count(s, [](Vector4 c) { return Near(c, Demo::kSwatchColor, 0.02f); }), static_cast<int>(s.width * s.height));
    for (const Rect beyond : {Rect{s.x - 3, s.y, 2, s.height}, Rect{s.xMax() + 1, s.y, 2, s.height}, Rect{s.x, s.yMax() + 1, s.width, 2},
                              Rect{s.x, s.y - 3, s.width, 2}}) {
        EXPECT_EQ(picture.Count(beyond, [](Vector4 c) { return Near(c, Demo::kSwatchColor, 0.1f); }), 0)
            << "at " << beyond.x << "," << beyond.y;
    }
    // The picture's top right half is white, its bottom left dark blue, as stored.
    EXPECT_TRUE(Near(picture.At(170, 70), {0.98f, 0.98f, 0.98f, 1.f}, 0.05f));
    EXPECT_TRUE(Near(picture.At(130, 30), {0.12f, 0.12f, 0.63f, 1.f}, 0.05f));
    // The radial fill (0.7 of the turn, clockwise from the bottom) covers the left and the top but
    // leaves the wedge from just above the right edge round to the bottom.
    auto radial = [&](float u, float v) { return picture.At(190 + static_cast<int>(u * 60.f), 20 + static_cast<int>(v * 60.f)); };
    const Vector4 cyan{0.3f, 0.9f, 1.f, 1.f};
    EXPECT_TRUE(Near(radial(0.2f, 0.5f), cyan, 0.05f)) << "left";
    EXPECT_TRUE(Near(radial(0.5f, 0.85f), cyan, 0.05f)) << "top";
    EXPECT_TRUE(Near(radial(0.85f, 0.8f), cyan, 0.05f)) << "top right";
    EXPECT_FALSE(Near(radial(0.85f, 0.3f), cyan, 0.2f)) << "lower right";
    EXPECT_FALSE(Near(radial(0.6f, 0.1f), cyan, 0.2f)) << "bottom, right of the origin";
    // Red at half opacity over blue.
    const Rect f = Demo::kFaded;
    EXPECT_TRUE(Near(picture.At(static_cast<int>(f.x + f.width / 2), static_cast<int>(f.y + f.height / 2)), {0.5f, 0.f, 0.5f, 1.f}, 0.03f));
}

// A text is drawn inside its rectangle, in its runs' colours.
TEST_F(DemoRender, TextIsDrawnInItsRectangle) {
    const Picture picture = Render();
    const Rect t = Demo::kTitle;
    EXPECT_GT(picture.Count(t, TitleYellow), 30) << "the coloured run is missing";
    EXPECT_GT(picture.Count(t, [](Vector4 c) { return Brightness(c) > 0.9f; }), 30) << "the white bold run is missing";
    // Centred: the text's middle third holds ink, the outer columns none.
    auto ink = [](Vector4 c) { return Brightness(c) > 0.5f; };
    EXPECT_GT(picture.Count({t.x + t.width / 3, t.y, t.width / 3, t.height}, ink), 30);
    EXPECT_EQ(picture.Count({t.x, t.y, 12, t.height}, ink), 0);
    EXPECT_EQ(picture.Count({t.xMax() - 12, t.y, 12, t.height}, ink), 0);
    // The inline icon (green) sits in the line too.
    EXPECT_GT(picture.Count(t, [](Vector4 c) { return c.g > 0.7f && c.r < 0.3f && c.b < 0.5f; }), 10);
}

// More text than the text atlas holds: the frame that overflows it and the frames after still show
// every text (a stretch packed over another still being drawn would garble or blank it).
TEST_F(DemoRender, TextSurvivesAFullAtlas) {
    Engine::SceneObject* canvas = Find(runtime(), "Canvas");
    ASSERT_NE(canvas, nullptr);
    for (int i = 0; i < 60; ++i) {
        Engine::SceneObject& filler = canvas->CreateChild("Filler");
        auto& layout = Engine::RectTransform::Of(filler);
        layout.SetSizeDelta({10.f, 10.f});
        layout.SetAnchoredPosition({5000.f, 0.f});  // off screen: only its atlas room counts
        filler.AddComponent<Engine::Text>().SetFontSize(140);
        filler.GetComponent<Engine::Text>()->SetText("Filler stretch number " + std::to_string(i));
    }
    for (int frame = 0; frame < 3; ++frame) {
        const Picture picture = Render();
        EXPECT_GT(picture.Count(Demo::kTitle, TitleYellow), 30) << "frame " << frame;
        EXPECT_GT(picture.Count(Demo::kTitle, [](Vector4 c) { return Brightness(c) > 0.9f; }), 30) << "frame " << frame;
    }
}

// The shadow switch: the box over the ground darkens it when it casts, and not when it does not or
// when the sun casts no shadows.
TEST_F(DemoRender, ShadowsFollowTheirSwitches) {
    // Where the sun's ray through the box's centre meets the ground.
    const Engine::Vector3 sun = Find(runtime(), "Sun")->GetComponent<Engine::Light>()->direction();
    const Engine::Vector3 shade = Demo::kHangingBox + sun * (Demo::kHangingBox.y / -sun.y);
    auto under = [&](const Picture& p) {
        const Engine::Vector2 at = OnScreen(shade);
        return Brightness(p.At(static_cast<int>(at.x), static_cast<int>(at.y)));
    };
    auto open = [&](const Picture& p) {
        const Engine::Vector2 at = OnScreen(shade + Engine::Vector3(0.f, 0.f, -2.f));
        return Brightness(p.At(static_cast<int>(at.x), static_cast<int>(at.y)));
    };
    const Picture shadowed = Render();
    EXPECT_LT(under(shadowed), open(shadowed) * 0.8f);

    Engine::SceneObject* box = Find(runtime(), "Hanging box");
    ASSERT_NE(box, nullptr);
    box->GetComponent<Engine::MeshRenderer>()->SetCastShadows(false);
    const Picture noCaster = Render();
    EXPECT_NEAR(under(noCaster), open(noCaster), 0.03f);

    box->GetComponent<Engine::MeshRenderer>()->SetCastShadows(true);
    Find(runtime(), "Sun")->GetComponent<Engine::Light>()->SetShadows(false);
    const Picture noSunShadows = Render();
    EXPECT_NEAR(under(noSunShadows), open(noSunShadows), 0.03f);
}

// Thousands of opaque boxes in many colours, some glowing, some casting shadows, are at most two
// instanced draws more than the scene without them: one into the shadow map, one onto the screen.
TEST_F(DemoRender, ManyBoxesAreFewDraws) {
    Render();
    const Desktop::RenderStats alone = stats();
    Engine::Scene& scene = *runtime().scenes().GetActiveScene();
    for (int i = 0; i < 5000; ++i) {
        Engine::SceneObject& block = scene.CreateObject("Block");
        block.transform().SetLocalPosition({static_cast<float>(i % 100) * 2.f - 100.f, -5.f, static_cast<float>(i / 100) * 2.f + 20.f});
        auto& renderer = block.AddComponent<Engine::MeshRenderer>();
        Engine::Material material;
        const float step = static_cast<float>(i % 8) / 8.f, shade = static_cast<float>(i % 3) / 3.f;
        material.color = {0.3f + 0.5f * step, 0.4f + 0.3f * shade, 0.6f - 0.4f * step, 1.f};
        if (i % 5 == 0) material.emission = {0.2f * shade, 0.1f, 0.3f * step, 1.f};
        renderer.SetMaterial(material);
        renderer.SetCastShadows(i % 3 == 0);
    }
    Render();
    EXPECT_EQ(stats().meshInstances, alone.meshInstances + 5000);
    EXPECT_LE(stats().drawCalls, alone.drawCalls + 2);
}

}  // namespace
}  // namespace DesktopTests
