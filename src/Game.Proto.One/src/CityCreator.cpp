#include <Engine/Random.h>
#include <Engine/Rendering/MeshRenderer.h>
#include <Engine/Scene.h>
#include <Engine/SceneObject.h>
#include <Game.Proto.One/CityCreator.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Game::Proto::One {

namespace {

constexpr float kNearSpread = 200.f;
constexpr float kFarSpread = 2500.f;
// The chance of a low box grows from 0.15 near to 0.95 far, through (1 - p)^6.
constexpr float kNearLowShare = 0.15f;
constexpr float kFarLowShare = 0.95f;
constexpr int kLowHeight[2] = {5, CityCreator::kLowestTall};
constexpr int kTallHeight[2] = {25, 150};
constexpr int kFootprint[2] = {15, 40};

// Distance fades the boxes into the sky's haze: the haze is light they give off themselves, so
// that the city reads as far away under any lighting. A few steps and shades of it, not one per box, so
// that the renderer can draw the boxes of a step together.
constexpr int kHazeSteps = 8;
const Engine::Color kConcrete{0.46f, 0.49f, 0.55f, 1.f};
const Engine::Color kHaze{0.6f, 0.72f, 0.86f, 1.f};
constexpr float kNearHaze = 0.3f;
constexpr float kFarHaze = 0.85f;

// Neighbours differ a little in brightness, so that near blocks stand apart from one another.
constexpr float kShades[3] = {0.85f, 1.f, 1.15f};

Engine::Material HazeStep(float t, int box) {
    const int step = std::min(kHazeSteps - 1, static_cast<int>(t * kHazeSteps));
    const float share = static_cast<float>(step) / static_cast<float>(kHazeSteps - 1);
    const float haze = (kNearHaze + (kFarHaze - kNearHaze) * share) * kShades[box % 3];
    Engine::Material material;
    material.color = kConcrete;
    material.emission = Engine::Color{kHaze.r * haze, kHaze.g * haze, kHaze.b * haze, 1.f};
    return material;
}

}  // namespace

void CityCreator::Start() {
    Engine::Scene* scene = sceneObject().scene();
    if (scene == nullptr) throw std::logic_error("CityCreator stands in no scene");
    // A source of its own, seeded by one draw of the shared one: the city follows the game's seed
    // without shifting every random pick the run makes after it.
    Engine::RandomSource random(static_cast<int>(Engine::Random::shared().NextUInt()));
    Build(*scene, sceneObject().transform().position().y, random);
}

void CityCreator::Build(Engine::Scene& scene, float groundY, Engine::RandomSource& random) {
    for (int i = 0; i < kBoxCount; ++i) {
        Engine::SceneObject& box = scene.CreateObject("City Box");
        auto& renderer = box.AddComponent<Engine::MeshRenderer>();
        renderer.SetMesh(Engine::PrimitiveType::Box);

        const int d = random.Range(0, kDepth);
        const float t = static_cast<float>(d) / static_cast<float>(kDepth);
        const float spread = kNearSpread + (kFarSpread - kNearSpread) * t;
        const float x = random.Range(-spread, spread);
        const float p = std::pow(1.f - (kNearLowShare + (kFarLowShare - kNearLowShare) * t), 6.f);
        const bool low = random.value() < 1.f - p;
        int h = 0;
        if (low) {
            renderer.SetCastShadows(false);
            h = random.Range(kLowHeight[0], kLowHeight[1]);
        } else {
            h = random.Range(kTallHeight[0], kTallHeight[1]);
        }
        const int w = random.Range(kFootprint[0], kFootprint[1]);
        const int k = random.Range(kFootprint[0], kFootprint[1]);
        renderer.SetMaterial(HazeStep(t, i));

        const float height = static_cast<float>(h);
        box.transform().SetPosition({x, groundY + height / 2.f, static_cast<float>(d)});
        box.transform().SetLocalScale({static_cast<float>(w), height, static_cast<float>(k)});
    }
}

}  // namespace Game::Proto::One
