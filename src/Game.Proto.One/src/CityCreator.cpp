#include <Engine/Random.h>
#include <Engine/Rendering/MeshRenderer.h>
#include <Engine/Scene.h>
#include <Engine/SceneObject.h>
#include <Game.Proto.One/CityCreator.h>

#include <array>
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

// Distance greys the boxes into the sky's haze. A few steps of colour, not one per box, so that the
// renderer can draw the boxes of a step together.
constexpr int kHazeSteps = 8;
const Engine::Color kNear{0.46f, 0.49f, 0.55f, 1.f};
const Engine::Color kHaze{0.66f, 0.76f, 0.87f, 1.f};

Engine::Color HazeStep(float t) {
    const int step = std::min(kHazeSteps - 1, static_cast<int>(t * kHazeSteps));
    const float share = static_cast<float>(step) / static_cast<float>(kHazeSteps - 1);
    return {kNear.r + (kHaze.r - kNear.r) * share, kNear.g + (kHaze.g - kNear.g) * share,
            kNear.b + (kHaze.b - kNear.b) * share, 1.f};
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
        renderer.SetColor(HazeStep(t));

        const float height = static_cast<float>(h);
        box.transform().SetPosition({x, groundY + height / 2.f, static_cast<float>(d)});
        box.transform().SetLocalScale({static_cast<float>(w), height, static_cast<float>(k)});
    }
}

}  // namespace Game::Proto::One
