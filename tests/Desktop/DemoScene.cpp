/*
 * Draws the test pictures in memory, assembles the demo scene in code and registers both with a
 * runtime. RegisterDemo stores the pictures and the Build function under names; Build refers to
 * the pictures by those same names, so a rename must be made in both places. Solid and Piece
 * create the repeated kinds of object and return them, so that Build can add components or adjust
 * them further. Rectangles and positions shared with the tests come from the Demo constants, which
 * keeps the two in step.
 */
#include "DemoScene.h"

#include <Engine/Camera.h>
#include <Engine/Particles/ParticleSystem.h>
#include <Engine/Particles/ParticleSystemRenderer.h>
#include <Engine/Rendering/Lighting.h>
#include <Engine/Rendering/MeshRenderer.h>
#include <Engine/Runtime.h>
#include <Engine/Scene.h>
#include <Engine/SceneObject.h>
#include <Engine/Ui/Button.h>
#include <Engine/Ui/Canvas.h>
#include <Engine/Ui/CanvasGroup.h>
#include <Engine/Ui/Image.h>
#include <Engine/Ui/RectTransform.h>
#include <Engine/Ui/Text.h>

#include <memory>
#include <vector>

namespace DesktopTests {
namespace {

using Engine::Vector2;
using Engine::Vector3;

// A picture drawn in code: a diagonal split of two colours (so a flipped or cropped picture shows).
std::shared_ptr<const Engine::Texture> TwoTone(int size, Engine::Texture::Pixel a, Engine::Texture::Pixel b) {
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Pixels on the diagonal itself take b: (3, 3) is b, while (4, 3) is a.
            const auto& p = x > y ? a : b;
            rgba.insert(rgba.end(), p.begin(), p.end());
        }
    }
    return std::make_shared<const Engine::Texture>(size, size, std::move(rgba));
}

// Two icons side by side: a green one and a magenta one.
std::shared_ptr<const Engine::Texture> Icons() {
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 32; ++x) {
            const bool first = x < 16;
            // The remainder gives both halves the same disc, centred on x = 8 and x = 24. A
            // squared distance under 49 keeps offsets of at most 6 along the middle row, so the
            // first disc spans x = 2 to 14 and clear columns separate the two icons.
            const bool inside = (x % 16 - 8) * (x % 16 - 8) + (y - 8) * (y - 8) < 49;
            const std::uint8_t alpha = inside ? 255 : 0;
            if (first) {
                rgba.insert(rgba.end(), {40, 220, 90, alpha});
            } else {
                rgba.insert(rgba.end(), {230, 40, 200, alpha});
            }
        }
    }
    return std::make_shared<const Engine::Texture>(32, 16, std::move(rgba));
}

Engine::SceneObject& Solid(Engine::Scene& scene, const char* name, Engine::PrimitiveType mesh, Vector3 position, Vector3 scale,
                           Engine::Color color) {
    Engine::SceneObject& object = scene.CreateObject(name);
    object.transform().SetLocalPosition(position);
    object.transform().SetLocalScale(scale);
    auto& renderer = object.AddComponent<Engine::MeshRenderer>();
    renderer.SetMesh(mesh);
    renderer.SetColor(color);
    return object;
}

// A UI piece placed by its screen rectangle on a canvas anchored at its bottom left.
Engine::SceneObject& Piece(Engine::SceneObject& parent, const char* name, Engine::Rect rect) {
    Engine::SceneObject& object = parent.CreateChild(name);
    auto& layout = Engine::RectTransform::Of(object);
    // With both anchors on one point the size delta is the whole size, and with the pivot at the
    // bottom left the anchored position is the rectangle's corner. The swatch {20, 20, 80, 60}
    // thus covers x 20 to 100 and y 20 to 80.
    layout.SetAnchors({0.f, 0.f}, {0.f, 0.f});
    layout.SetPivot({0.f, 0.f});
    layout.SetSizeDelta({rect.width, rect.height});
    layout.SetAnchoredPosition({rect.x, rect.y});
    return object;
}

void Build(Engine::Scene& scene) {
    Engine::SceneObject& camera = scene.CreateObject("Main Camera");
    camera.SetTag("MainCamera");
    camera.transform().SetLocalPosition({0.f, 5.f, -9.f});
    // Pitched down 25 degrees from a height of 5, the view's centre meets the ground about 10.7
    // units ahead, near z = 1.7, among the solids.
    camera.transform().SetLocalEulerAngles({25.f, 0.f, 0.f});
    camera.AddComponent<Engine::Camera>();

    Engine::SceneObject& sun = scene.CreateObject("Sun");
    sun.transform().SetLocalEulerAngles({60.f, -30.f, 0.f});
    sun.AddComponent<Engine::Light>().SetIntensity(1.f);
    scene.CreateObject("Lighting").AddComponent<Engine::RenderSettings>();

    Solid(scene, "Ground", Engine::PrimitiveType::Plane, {0.f, 0.f, 0.f}, {1.f, 1.f, 1.f}, {0.55f, 0.75f, 0.45f, 1.f});
    Solid(scene, "Hanging box", Engine::PrimitiveType::Box, Demo::kHangingBox, {1.2f, 0.4f, 1.2f}, {0.9f, 0.9f, 0.9f, 1.f});
    Solid(scene, "Red box", Engine::PrimitiveType::Box, Demo::kRedBox, {1.f, 1.f, 1.f}, {0.9f, 0.15f, 0.1f, 1.f});
    // The centre height is half the scale (0.75 of 1.5), so the ball rests on the ground, as the
    // red box does with 0.5 of 1.
    Solid(scene, "Ball", Engine::PrimitiveType::Sphere, {2.5f, 0.75f, 1.f}, {1.5f, 1.5f, 1.5f}, {0.2f, 0.35f, 0.9f, 1.f});
    Solid(scene, "Capsule", Engine::PrimitiveType::Capsule, {-1.f, 1.f, 4.f}, {1.f, 1.f, 1.f}, {0.6f, 0.3f, 0.8f, 1.f});
    Engine::SceneObject& glow = Solid(scene, "Pillar", Engine::PrimitiveType::Cylinder, {1.5f, 1.f, 5.f}, {0.8f, 1.f, 0.8f},
                                      {0.3f, 0.3f, 0.35f, 1.f});
    // This is a copy, so the emission set on it has no effect until SetMaterial hands it back.
    // Starting from the renderer's own material keeps its other settings.
    Engine::Material lit = glow.GetComponent<Engine::MeshRenderer>()->material();
    lit.emission = {0.1f, 0.5f, 0.6f, 1.f};
    glow.GetComponent<Engine::MeshRenderer>()->SetMaterial(lit);

    Engine::SceneObject& sparks = scene.CreateObject("Sparks");
    sparks.transform().SetLocalPosition({2.5f, 2.f, 1.f});
    // Turns the emitter's forward axis straight up, so the sparks rise from just above the ball.
    sparks.transform().SetLocalEulerAngles({-90.f, 0.f, 0.f});
    auto& system = sparks.AddComponent<Engine::ParticleSystem>();
    system.main.startLifetime = Engine::MinMaxCurve(1.5f);
    system.main.startSpeed = Engine::MinMaxCurve(1.5f);
    system.main.startSize = Engine::MinMaxCurve(0.35f);
    system.main.startColor = {1.f, 0.9f, 0.3f, 1.f};
    // At 40 particles a second, each living 1.5 seconds, about 60 are alive once the effect has
    // settled.
    system.emission.rateOverTime = Engine::MinMaxCurve(40.f);
    // The fixed seed counts only with the automatic one switched off below; together they make the
    // sparks repeat from run to run.
    system.randomSeed = 7;
    system.useAutoRandomSeed = false;
    sparks.AddComponent<Engine::ParticleSystemRenderer>();

    Engine::SceneObject& canvasObject = scene.CreateObject("Canvas");
    canvasObject.AddComponent<Engine::Canvas>();

    Piece(canvasObject, "Swatch", Demo::kSwatch).AddComponent<Engine::Image>().SetColor(Demo::kSwatchColor);

    // Created before the title and with the same rectangle, so that the plate lies behind the
    // letters.
    Engine::SceneObject& titleBack = Piece(canvasObject, "Title back", Demo::kTitle);
    titleBack.AddComponent<Engine::Image>().SetColor({0.08f, 0.1f, 0.2f, 0.85f});
    Engine::SceneObject& title = Piece(canvasObject, "Title", Demo::kTitle);
    auto& text = title.AddComponent<Engine::Text>();
    text.SetFontSize(30);
    text.SetAlignment(Engine::TextAnchor::MiddleCenter);
    text.SetSpriteSheet("Demo/Icons");
    // Mixes colour, weight, size and an inline icon in one string. The sprite index counts cells
    // of the sheet set above, so 0 is its first icon.
    text.SetText("<color=#ffcc00>Jet</color><b>fall</b> <sprite=0> <size=18>1,250</size>");

    auto& picture = Piece(canvasObject, "Picture", {120.f, 20.f, 60.f, 60.f}).AddComponent<Engine::Image>();
    picture.SetSprite("Demo/TwoTone");

    auto& radial = Piece(canvasObject, "Radial", {190.f, 20.f, 60.f, 60.f}).AddComponent<Engine::Image>();
    radial.SetColor({0.3f, 0.9f, 1.f, 1.f});
    radial.SetType(Engine::ImageType::Filled);
    radial.SetFillMethod(Engine::FillMethod::Radial360);
    // A fill of 0.7 shows 252 of the 360 degrees, leaving a gap that tells a radial fill from a
    // plain image.
    radial.SetFillAmount(0.7f);

    Piece(canvasObject, "Faded back", Demo::kFaded).AddComponent<Engine::Image>().SetColor(Engine::Colors::blue);
    // Children are placed from their parent's bottom left, so a group at the origin lets the faded
    // piece use the same screen rectangle as its blue back. The group's 1 x 1 size does not
    // matter, because Piece does not stretch its anchors. Its alpha of 0.5 then mixes the red
    // evenly with the blue.
    Engine::SceneObject& group = Piece(canvasObject, "Group", {0.f, 0.f, 1.f, 1.f});
    group.AddComponent<Engine::CanvasGroup>().SetAlpha(0.5f);
    Piece(group, "Faded", Demo::kFaded).AddComponent<Engine::Image>().SetColor(Engine::Colors::red);

    // Centred across the 360-pixel width: 90 pixels remain on either side of 180.
    Engine::SceneObject& button = Piece(canvasObject, "Play button", {90.f, 110.f, 180.f, 54.f});
    button.AddComponent<Engine::Image>().SetColor({0.15f, 0.65f, 0.3f, 1.f});
    button.AddComponent<Engine::Button>();
    Engine::SceneObject& label = button.CreateChild("Label");
    auto& labelLayout = Engine::RectTransform::Of(label);
    // Unlike in Piece, the anchors span the parent's corners, so a size delta of zero means
    // exactly the button's size, 180 x 54, and the label follows if the button is resized.
    labelLayout.SetAnchors({0.f, 0.f}, {1.f, 1.f});
    labelLayout.SetSizeDelta({0.f, 0.f});
    auto& labelText = label.AddComponent<Engine::Text>();
    labelText.SetFontSize(26);
    labelText.SetAlignment(Engine::TextAnchor::MiddleCenter);
    labelText.SetText("<b>PLAY</b>");
}

}  // namespace

void RegisterDemo(Engine::Runtime& runtime) {
    runtime.resources().RegisterPicture("Demo/TwoTone", TwoTone(32, {250, 250, 250, 255}, {30, 30, 160, 255}));
    // Two columns and one row cut the 32 x 16 picture into 16 x 16 cells, matching the halves that
    // Icons draws.
    runtime.resources().RegisterSpriteSheet("Demo/Icons", Engine::SpriteSheet("Demo/Icons", Icons(), 2, 1));
    runtime.scenes().Register("Demo", Build);
}

}  // namespace DesktopTests
