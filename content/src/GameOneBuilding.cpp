#include "GameOneBuilding.h"

#include <Content/FallingDebris.h>
#include <Engine/Particles/ParticleSystem.h>
#include <Engine/Physics/BoxCollider.h>
#include <Engine/Rendering/MeshRenderer.h>
#include <Engine/Runtime.h>
#include <Engine/Scene.h>
#include <Engine/Ui/CanvasGroup.h>
#include <Engine/Ui/Image.h>
#include <Engine/Ui/RectTransform.h>
#include <Engine/Ui/Text.h>
#include <Game.Proto.Shared/BoosterSwitcher.h>
#include <Game.Proto.Shared/BrokenRoofCreator.h>
#include <Game.Proto.Shared/Floor.h>
#include <Game.Proto.Shared/FloorsDestroyedCounter.h>
#include <Game.Proto.Shared/JetpackBoosterIndicator.h>
#include <Game.Proto.Shared/SceneMarkers.h>
#include <Game.Proto.Shared/TapToBoost.h>
#include <Game.Proto.Shared/TutorialTriggerView.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "GameOneCharacter.h"
#include "SceneParts.h"

namespace Content {
namespace {

using namespace Game::Proto::Shared;

// The building's measures. Its top floor is the roof, with its surface at height 0: the character
// runs along +x on it, jumps onto the springboard near its far edge, is launched up to its peak over
// x = 0 and falls straight down through the roof and the floors below it. The shipped balance breaks about
// seven floors on a first perfect jump and some thirty with every upgrade at level 10; the building holds many
// more, so a strong run is never stopped by the building running out.
constexpr int kBreakableFloors = 90;
constexpr float kStorey = 3.f;
constexpr float kFloorWidth = 12.f;
constexpr float kFloorThickness = 0.6f;
constexpr float kJumpMarkX = 1.f;
// Three units past the mark a jump counts as missed: late enough to tap a little late, early enough
// that the character never reaches the springboard untapped.
constexpr float kFailPlaneX = 4.f;

const std::string kDebrisPath = "Building/Debris_";
const std::string kBreakEffectPath = "Building/FloorBreak";
const std::string kFloorPath = "Building/Floor";
const std::string kUnbreakableFloorPath = "Building/UnbreakableFloor";

const Engine::Color kFloorColor{0.62f, 0.6f, 0.57f, 1.f};
const Engine::Color kBottomColor{0.25f, 0.25f, 0.28f, 1.f};
const Engine::Color kDustColor{0.78f, 0.74f, 0.66f, 1.f};

Engine::MeshRenderer& AddBox(Engine::SceneObject& object, Engine::Color color) {
    auto& renderer = object.AddComponent<Engine::MeshRenderer>();
    renderer.SetMesh(Engine::PrimitiveType::Box);
    renderer.SetColor(color);
    return renderer;
}

// A slab with its collider; the floor component is added by the caller's template.
void BuildSlab(Engine::SceneObject& root, Engine::Color color) {
    root.transform().SetLocalScale({kFloorWidth, kFloorThickness, kFloorWidth});
    root.AddComponent<Engine::BoxCollider>();
    AddBox(root, color);
}

// Debris of one impact tier: the harder the hit, the more and smaller the pieces, and the faster
// they scatter. Pieces tumble down under gravity and are gone after a few seconds of game time.
void BuildDebris(Engine::SceneObject& root, int tier) {
    const int perSide = 2 + tier;
    const float piece = kFloorWidth / static_cast<float>(perSide);
    const float spread = 2.f + 3.f * static_cast<float>(tier);
    auto& falling = root.AddComponent<FallingDebris>();
    for (int i = 0; i < perSide; ++i) {
        for (int j = 0; j < perSide; ++j) {
            Engine::SceneObject& chunk = root.CreateChild("Chunk");
            const float x = (static_cast<float>(i) + 0.5f) * piece - kFloorWidth / 2.f;
            const float z = (static_cast<float>(j) + 0.5f) * piece - kFloorWidth / 2.f;
            chunk.transform().SetLocalPosition({x, 0.f, z});
            chunk.transform().SetLocalScale({piece * 0.9f, kFloorThickness, piece * 0.9f});
            AddBox(chunk, kFloorColor).SetCastShadows(false);
            // They fall through everything: no pile-up on the floors below.
            falling.AddPiece({x / kFloorWidth * spread, -1.f, z / kFloorWidth * spread},
                             {static_cast<float>(j - i), static_cast<float>(i + j) * 0.5f, 1.f});
        }
    }
    Engine::Destroy(root, 3.0);
}

// A puff of dust, one burst, gone once its particles are.
void BuildBreakEffect(Engine::SceneObject& root) {
    auto& dust = root.AddComponent<Engine::ParticleSystem>();
    dust.main.duration = 0.5f;
    dust.main.loop = false;
    dust.main.startLifetime = Engine::MinMaxCurve(0.4f, 0.9f);
    dust.main.startSpeed = Engine::MinMaxCurve(3.f, 8.f);
    dust.main.startSize = Engine::MinMaxCurve(0.3f, 0.8f);
    dust.main.startColor = kDustColor;
    dust.main.gravityModifier = 0.3f;
    dust.main.simulationSpace = Engine::ParticleSystemSimulationSpace::World;
    dust.main.stopAction = Engine::ParticleSystemStopAction::Destroy;
    dust.emission.rateOverTime = 0.f;
    dust.emission.bursts = {Engine::ParticleSystem::Burst{0.f, Engine::MinMaxCurve(40.f), 1, 0.01f}};
    dust.shape.shapeType = Engine::ParticleSystemShapeType::Sphere;
    dust.shape.radius = 2.f;
}

void AddFloor(Engine::Scene& scene, const std::string& path, int level, float height, BrokenRoofCreator& creator) {
    Engine::SceneObject* floor = Engine::Runtime::Current().resources().Instantiate(path, scene);
    floor->SetName("Floor " + std::to_string(level));
    floor->transform().SetPosition({0.f, height, 0.f});
    auto* component = floor->GetComponent<Floor>();
    component->level = level;
    component->SetBrokenRoofCreator(creator);
}

Engine::SceneObject& Marker(Engine::Scene& scene, const std::string& name, float x) {
    Engine::SceneObject& marker = scene.CreateObject(name);
    marker.transform().SetPosition({x, 0.f, 0.f});
    return marker;
}

// The HUD is drawn for a portrait phone 1080 pixels wide, as the run windows are; canvases are in
// screen pixels, so its sizes and fonts follow the screen's width.
float HudScale() {
    const float width = static_cast<float>(Engine::Runtime::Current().screen().width);
    return std::clamp(width / 1080.f, 0.25f, 4.f);
}
Engine::Vector2 HudSize(Engine::Vector2 size) { return size * HudScale(); }

Engine::Text& AddLabel(Engine::SceneObject& parent, const std::string& name, const std::string& text,
                       Engine::Vector2 anchor, Engine::Vector2 size, int fontSize) {
    Engine::SceneObject& object = parent.CreateChild(name);
    auto& rect = Engine::RectTransform::Of(object);
    rect.SetAnchors(anchor, anchor);
    rect.SetSizeDelta(HudSize(size));
    rect.SetAnchoredPosition({0.f, 0.f});
    auto& label = object.AddComponent<Engine::Text>();
    label.SetText(text);
    label.SetFontSize(std::max(1, static_cast<int>(std::lround(static_cast<float>(fontSize) * HudScale()))));
    label.SetAlignment(Engine::TextAnchor::MiddleCenter);
    return label;
}

// A step's trigger volume with its hint (hidden until the step plays).
void AddTutorialStep(Engine::Scene& scene, Engine::SceneObject& hud, const std::string& id,
                     const std::string& hint, Engine::Vector3 centre, Engine::Vector3 size,
                     TutorialDirection direction, bool reversed) {
    Engine::SceneObject& volume = scene.CreateObject("Tutorial " + id);
    volume.transform().SetPosition(centre);
    auto& box = volume.AddComponent<Engine::BoxCollider>();
    box.SetSize(size);
    box.SetIsTrigger(true);
    auto& step = volume.AddComponent<TutorialTriggerView>();
    step.id = id;
    step.direction = direction;
    step.reversed = reversed;
    Engine::Text& label = AddLabel(hud, "Hint " + id, hint, {0.5f, 0.35f}, {900.f, 120.f}, 64);
    label.sceneObject().SetActive(false);
    step.tutorialGO = &label.sceneObject();
}

void BuildHud(Engine::Scene& scene) {
    Engine::SceneObject& hud = AddScreenCanvas(scene, "Game HUD", 1);

    auto& counter = hud.CreateChild("Floors Destroyed").AddComponent<FloorsDestroyedCounter>();
    counter.floorsField = &AddLabel(hud, "Floors Count", "0", {0.5f, 0.92f}, {400.f, 100.f}, 72);

    // The fuel gauge of this variant: a track along the right edge with a marker that rises with the fuel.
    Engine::SceneObject& switcher = hud.CreateChild("Booster Switcher");
    Engine::SceneObject& gauge = hud.CreateChild("One Jump Booster");
    auto& track = Engine::RectTransform::Of(gauge);
    track.SetAnchors({0.93f, 0.3f}, {0.93f, 0.3f});
    track.SetPivot({0.5f, 0.f});
    track.SetSizeDelta(HudSize({30.f, 600.f}));
    gauge.AddComponent<Engine::Image>().SetColor({0.1f, 0.1f, 0.12f, 0.6f});
    Engine::SceneObject& marker = gauge.CreateChild("Fuel");
    auto& markerRect = Engine::RectTransform::Of(marker);
    markerRect.SetAnchors({0.5f, 0.f}, {0.5f, 0.f});
    markerRect.SetSizeDelta(HudSize({50.f, 20.f}));
    markerRect.SetAnchoredPosition({0.f, 0.f});
    marker.AddComponent<Engine::Image>().SetColor({1.f, 0.55f, 0.1f, 1.f});
    auto& indicator = gauge.AddComponent<JetpackBoosterIndicator>();
    indicator.slider = &track;
    indicator.pointer = &markerRect;
    auto& booster = switcher.AddComponent<BoosterSwitcher>();
    booster.oneJumpBooster = &gauge;

    Engine::SceneObject& hint = hud.CreateChild("Tap To Boost");
    auto& hintRect = Engine::RectTransform::Of(hint);
    hintRect.SetAnchors({0.5f, 0.2f}, {0.5f, 0.2f});
    hintRect.SetSizeDelta(HudSize({900.f, 120.f}));
    hint.AddComponent<Engine::CanvasGroup>().SetAlpha(0.f);
    AddLabel(hint, "Label", "Hold the screen to boost!", {0.5f, 0.5f}, {900.f, 120.f}, 56);
    hint.AddComponent<TapToBoost>();

    // Before the mark the run slows to a stop as the character nears the mark: the tap the hint asks
    // for is the jump. The step begins 2.2 units before the mark (its entering edge meets the figure's
    // front a little earlier), inside the 2.8 units within which the first run takes a tap at all, so
    // the tap that closes the step is never ignored.
    constexpr float runStepWidth = 2.2f;
    AddTutorialStep(scene, hud, "1_jump", "Tap to jump!", {kJumpMarkX - runStepWidth / 2.f, kRunDeckHeight + 1.f, 0.f},
                    {runStepWidth, 2.f, 4.f}, TutorialDirection::Horizontal, true);
    // During the fall it slows as the character comes down towards the roof, until the player holds the
    // screen; the jetpack is switched on by then. The volume is the fall's narrow column from 10 to 18
    // units above the roof, which nothing before the fall enters: the figure stays under 6.5 on the deck
    // and under 9 on its hop to the springboard, and the launch's curve passes it to the side.
    AddTutorialStep(scene, hud, "2_boost", "Hold to boost!", {0.f, 14.f, 0.f}, {1.6f, 8.f, 4.f},
                    TutorialDirection::Vertical, false);
}

}  // namespace

void RegisterBuildingTemplates(Engine::Runtime& runtime) {
    auto& resources = runtime.resources();
    resources.RegisterTemplate(kFloorPath, [](Engine::SceneObject& root) {
        BuildSlab(root, kFloorColor);
        root.AddComponent<Floor>();
    });
    resources.RegisterTemplate(kUnbreakableFloorPath, [](Engine::SceneObject& root) {
        BuildSlab(root, kBottomColor);
        root.transform().SetLocalScale({kFloorWidth * 1.5f, kFloorThickness * 3.f, kFloorWidth * 1.5f});
        root.AddComponent<UnbreakableFloor>();
    });
    for (int tier = 0; tier <= Floor::kLastDebrisTier; ++tier) {
        resources.RegisterTemplate(kDebrisPath + std::to_string(tier),
                                   [tier](Engine::SceneObject& root) { BuildDebris(root, tier); });
    }
    resources.RegisterTemplate(kBreakEffectPath, BuildBreakEffect);
}

void BuildGameOneBuilding(Engine::Scene& scene) {
    auto& creator = scene.CreateObject("BrokenRoofCreator").AddComponent<BrokenRoofCreator>();
    for (int tier = 0; tier <= Floor::kLastDebrisTier; ++tier)
        creator.destroyedFloors.push_back(kDebrisPath + std::to_string(tier));
    creator.floorDestroyParticles = kBreakEffectPath;

    // Level 0 is the roof; each storey lower is one level harder.
    const auto heightOf = [](int level) {
        return -kFloorThickness / 2.f - kStorey * static_cast<float>(level);
    };
    for (int level = 0; level < kBreakableFloors; ++level)
        AddFloor(scene, kFloorPath, level, heightOf(level), creator);
    AddFloor(scene, kUnbreakableFloorPath, kBreakableFloors, heightOf(kBreakableFloors) - kFloorThickness, creator);

    Marker(scene, "PerfectJumpMarker", kJumpMarkX).AddComponent<PerfectJumpMarker>();
    Marker(scene, "FailPlane", kFailPlaneX).AddComponent<FailPlane>();

    BuildHud(scene);
}

}  // namespace Content
