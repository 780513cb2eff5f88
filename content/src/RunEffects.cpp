#include <Content/SoundClips.h>
#include <Engine/Particles/ParticleSystem.h>
#include <Engine/Particles/ParticleSystemRenderer.h>
#include <Engine/Runtime.h>
#include <Engine/Scene.h>
#include <Engine/SceneObject.h>
#include <Game.Proto.One/CharacterController.h>
#include <Game.Proto.One/CharacterParticles.h>
#include <Game.Proto.One/TheGuy.h>
#include <Game.Proto.One/TheGuyParticles.h>
#include <Game.Proto.One/UiFxAnchor.h>

#include <stdexcept>
#include <string>

#include "GameOneViews.h"

namespace Content {
namespace {

using namespace Game::Proto::One;

// Free fall tops out at the configured maximum speed (25 units a second); only the booster goes past
// it. So the first two streaks come with every fall, early in it, the third marks the booster beating
// the maximum, and the fourth a boost of an upgraded jetpack.
constexpr float kStreakThresholds[4] = {8.f, 18.f, 26.f, 40.f};

const char* const kStreakPaths[4] = {"Effects/SpeedX1", "Effects/SpeedX2", "Effects/SpeedX3", "Effects/SpeedX4"};
const std::string kBlastPath = "Effects/JetpackBlast";
const std::string kBadPath = "Effects/BadJump";
const std::string kNicePath = "Effects/NiceJump";
const std::string kPerfectPath = "Effects/PerfectJump";
const std::string kFailedPath = "Effects/FailedJump";

struct Streak {
    float rate;         // particles a second
    float radius;       // of the ball around the character they start in
    Engine::Vector4 color;
};
// Faster: denser and wider, from white to blue, then the booster's orange.
const Streak kStreaks[4] = {{50.f, 1.f, {1.f, 1.f, 1.f, 0.6f}},
                            {100.f, 1.3f, {0.9f, 0.95f, 1.f, 0.7f}},
                            {160.f, 1.6f, {0.55f, 0.8f, 1.f, 0.7f}},
                            {260.f, 2.f, {1.f, 0.7f, 0.3f, 0.8f}}};

// Speed lines: points left behind in the world while the character falls past them, so that they
// rush up the screen as fast as it falls. They loop until the character's view stops them.
void BuildStreak(Engine::SceneObject& root, const Streak& streak, const std::string& name) {
    auto& system = root.AddComponent<Engine::ParticleSystem>();
    system.main.duration = 1.f;
    system.main.loop = true;
    system.main.startLifetime = Engine::MinMaxCurve(0.3f, 0.55f);
    system.main.startSpeed = Engine::MinMaxCurve(0.2f, 0.8f);
    system.main.startSize = Engine::MinMaxCurve(0.08f, 0.18f);
    system.main.startColor = streak.color;
    system.main.simulationSpace = Engine::ParticleSystemSimulationSpace::World;
    system.main.maxParticles = 400;
    system.emission.rateOverTime = streak.rate;
    system.shape.shapeType = Engine::ParticleSystemShapeType::Sphere;
    system.shape.radius = streak.radius;
    root.AddComponent<Engine::ParticleSystemRenderer>().material = {name, Engine::Vector4{1.f}, ""};
}

struct Burst {
    int count;
    float minSpeed, maxSpeed;
    float minSize, maxSize;
    float lifetime;
    float gravity;
    Engine::Vector4 color;
};

// One burst, gone with its last particle.
void BuildBurst(Engine::SceneObject& root, const Burst& burst, const std::string& name) {
    auto& system = root.AddComponent<Engine::ParticleSystem>();
    system.main.duration = 0.3f;
    system.main.loop = false;
    system.main.startLifetime = Engine::MinMaxCurve(burst.lifetime * 0.5f, burst.lifetime);
    system.main.startSpeed = Engine::MinMaxCurve(burst.minSpeed, burst.maxSpeed);
    system.main.startSize = Engine::MinMaxCurve(burst.minSize, burst.maxSize);
    system.main.startColor = burst.color;
    system.main.gravityModifier = burst.gravity;
    system.main.simulationSpace = Engine::ParticleSystemSimulationSpace::World;
    system.main.stopAction = Engine::ParticleSystemStopAction::Destroy;
    system.emission.rateOverTime = 0.f;
    system.emission.bursts = {Engine::ParticleSystem::Burst{0.f, Engine::MinMaxCurve(static_cast<float>(burst.count)), 1, 0.01f}};
    system.shape.shapeType = Engine::ParticleSystemShapeType::Sphere;
    system.shape.radius = 0.3f;
    root.AddComponent<Engine::ParticleSystemRenderer>().material = {name, Engine::Vector4{1.f}, ""};
}

// The verdicts grow with the jump: a grey puff for a bad one, a green spray for a nice one, a shower
// of gold for a perfect one; a missed jump kicks up dust that falls back.
const Burst kBad{16, 1.f, 2.5f, 0.1f, 0.25f, 0.6f, 0.2f, {0.7f, 0.7f, 0.72f, 0.8f}};
const Burst kNice{40, 2.f, 5.f, 0.12f, 0.3f, 0.8f, 0.3f, {0.35f, 0.95f, 0.55f, 1.f}};
const Burst kPerfect{90, 3.f, 8.f, 0.15f, 0.4f, 1.1f, 0.4f, {1.f, 0.85f, 0.2f, 1.f}};
const Burst kFailed{30, 1.f, 3.f, 0.2f, 0.45f, 0.9f, 0.8f, {0.55f, 0.45f, 0.35f, 0.9f}};
// The jetpack catching fire: a short hot flash at the nozzle.
const Burst kBlast{50, 2.f, 6.f, 0.15f, 0.4f, 0.5f, 0.f, {1.f, 0.6f, 0.15f, 1.f}};

void RegisterEffectTemplates(Engine::Resources& resources) {
    if (resources.HasTemplate(kBlastPath)) return;
    for (int i = 0; i < 4; ++i) {
        const std::string name = kStreakPaths[i];
        resources.RegisterTemplate(name, [i, name](Engine::SceneObject& root) { BuildStreak(root, kStreaks[i], name); });
    }
    const auto burst = [&resources](const std::string& path, const Burst& look) {
        resources.RegisterTemplate(path, [path, look](Engine::SceneObject& root) { BuildBurst(root, look, path); });
    };
    burst(kBlastPath, kBlast);
    burst(kBadPath, kBad);
    burst(kNicePath, kNice);
    burst(kPerfectPath, kPerfect);
    burst(kFailedPath, kFailed);
}

Engine::SceneObject* FindRoot(Engine::Scene& scene, const std::string& name) {
    for (Engine::SceneObject* root : scene.GetRootObjects()) {
        if (root->name() == name) return root;
    }
    return nullptr;
}

Engine::SceneObject& Anchor(Engine::SceneObject& parent, const std::string& name, Engine::Vector3 at) {
    Engine::SceneObject& anchor = parent.CreateChild(name);
    anchor.transform().SetLocalPosition(at);
    return anchor;
}

}  // namespace

void AddRunEffects(Engine::Scene& scene) {
    Engine::Resources& resources = Engine::Runtime::Current().resources();
    RegisterEffectTemplates(resources);
    Engine::SceneObject* character = FindRoot(scene, "Character");
    if (character == nullptr) throw std::logic_error("The run's effects need the character");

    // Streaks and verdicts centre on the character's origin, which stays upright while the figure flips.
    Engine::SceneObject& effects = Anchor(*character, "Effects", {0.f, 0.6f, 0.f});
    auto& streaks = character->AddComponent<TheGuyParticles>();
    streaks.speedX1Effect = kStreakPaths[0];
    streaks.speedX2Effect = kStreakPaths[1];
    streaks.speedX3Effect = kStreakPaths[2];
    streaks.speedX4Effect = kStreakPaths[3];
    streaks.speedX1Anchor = &effects;
    streaks.speedX2Anchor = &effects;
    streaks.speedX3Anchor = &effects;
    streaks.speedX4Anchor = &effects;
    streaks.speedX1EffectThreshold = kStreakThresholds[0];
    streaks.speedX2EffectThreshold = kStreakThresholds[1];
    streaks.speedX3EffectThreshold = kStreakThresholds[2];
    streaks.speedX4EffectThreshold = kStreakThresholds[3];
    streaks.activateJetpackEffect = kBlastPath;
    // The blast leaves the nozzle, wherever the flip has turned the body.
    Engine::Transform* body = character->transform().Find("Model");
    body = body != nullptr ? body->Find("Body") : nullptr;
    Engine::Transform* nozzle = body != nullptr ? body->Find("Nozzle") : nullptr;
    streaks.activateJetpackEffectAnchor =
        nozzle != nullptr ? &Anchor(nozzle->sceneObject(), "Blast", {0.f, -1.f, 0.f}) : &effects;
    streaks.blast = resources.LoadAudioClip(SoundClips::kBlast);
    if (auto* guy = character->GetComponent<TheGuy>()) guy->particles = &streaks;

    auto& verdicts = character->AddComponent<CharacterParticles>();
    verdicts.badJumpEffect = kBadPath;
    verdicts.niceJumpEffect = kNicePath;
    verdicts.perfectJumpEffect = kPerfectPath;
    verdicts.failedJumpEffect = kFailedPath;
    verdicts.badJumpEffectAnchor = &effects;
    verdicts.niceJumpEffectAnchor = &effects;
    verdicts.perfectJumpEffectAnchor = &effects;
    verdicts.failedJumpEffectAnchor = &effects;
    if (auto* controller = character->GetComponent<CharacterController>()) controller->particles = &verdicts;

    // Upgrades show on the character they improve, at its chest.
    Anchor(*character, "Upgrade Fx Anchor", {0.f, 0.8f, 0.f}).AddComponent<UiFxAnchor>();
}

}  // namespace Content
