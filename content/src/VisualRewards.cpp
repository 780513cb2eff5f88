/*
 * Equips a scene with animated coin rewards. A coin picture computed pixel by pixel and two
 * builder functions, one for a flying coin and one for a particle burst, are registered with the
 * runtime's resources under the paths from the header. A rewarder on a canvas of its own then
 * receives those paths rather than objects, so registration comes first and both sides must use
 * the same constants.
 */
#include "VisualRewards.h"

#include <Brisendo.Rewards/FlyingRewardItem.h>
#include <Brisendo.Rewards/VisualRewarder.h>
#include <Engine/Particles/ParticleSystem.h>
#include <Engine/Particles/ParticleSystemRenderer.h>
#include <Engine/Rendering/Texture.h>
#include <Engine/Runtime.h>
#include <Engine/Scene.h>
#include <Engine/Ui/Image.h>
#include <Engine/Ui/RectTransform.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "SceneParts.h"

namespace Content {
namespace {

// Flying items are drawn over the windows and under the splash.
constexpr int kRewardsSortingOrder = 500;
const Engine::Vector4 kGold{1.f, 0.78f, 0.2f, 1.f};

// A gold coin: a disc with a darker rim and a lighter spot towards the top left, soft at the edge.
std::shared_ptr<const Engine::Texture> DrawCoin() {
    constexpr int kSide = 64;
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(kSide * kSide * 4));
    // 31.5 lies between the two middle pixels, which keeps the disc symmetric on an even side.
    const float centre = (kSide - 1) / 2.f;
    const float radius = kSide / 2.f - 1.f;
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            const float dx = static_cast<float>(x) - centre;
            const float dy = static_cast<float>(y) - centre;
            const float distance = std::sqrt(dx * dx + dy * dy);
            // Opacity falls from 1 to 0 across one pixel around the radius of 31: a distance of
            // 30.5 is opaque, 31 is half and 31.5 is clear, so the edge ends inside the texture.
            const float alpha = std::clamp(radius - distance + 0.5f, 0.f, 1.f);
            const bool rim = distance > radius * 0.78f;
            // Brightest 0.35 of a radius left of and above the centre, and zero one radius away
            // from that spot. At the coin's centre it is about 0.5.
            const float shine =
                std::clamp(1.f - std::hypot(dx + radius * 0.35f, dy + radius * 0.35f) / radius, 0.f, 1.f);
            // The caps keep each channel within a byte: at full shine red would reach 1.28, or 326
            // after scaling.
            const float r = rim ? 0.85f : std::min(1.f, 0.98f + 0.3f * shine);
            const float g = rim ? 0.55f : std::min(1.f, 0.78f + 0.25f * shine);
            const float b = rim ? 0.08f : std::min(1.f, 0.22f + 0.5f * shine);
            auto* pixel = &rgba[static_cast<std::size_t>((y * kSide + x) * 4)];
            pixel[0] = static_cast<std::uint8_t>(r * 255.f);
            pixel[1] = static_cast<std::uint8_t>(g * 255.f);
            pixel[2] = static_cast<std::uint8_t>(b * 255.f);
            pixel[3] = static_cast<std::uint8_t>(alpha * 255.f);
        }
    }
    return std::make_shared<const Engine::Texture>(kSide, kSide, std::move(rgba));
}

void BuildFlyingItem(Engine::SceneObject& root) {
    Engine::RectTransform::Of(root).SetSizeDelta({56.f, 56.f});
    auto& image = root.AddComponent<Engine::Image>();
    image.SetSprite(kRewardCoinPicture);
    // A coin passing over a button must not take the tap meant for it.
    image.SetRaycastTarget(false);
    auto& item = root.AddComponent<Brisendo::Rewards::FlyingRewardItem>();
    // Points at the image on this same object, which therefore has to be added before the item.
    item.icon = &image;
    item.time = 0.5f;
    item.delay = 0.06f;
    item.deviationRange = {80.f, 260.f};
    item.moveCurve = Engine::AnimationCurve::EaseInOut(0.f, 0.f, 1.f, 1.f);
    // Full opacity comes a quarter of the way along the curve and stays to its end, so the coin
    // fades in but not out.
    item.alphaCurve = Engine::AnimationCurve::Linear({{0.f, 0.f}, {0.25f, 1.f}, {1.f, 1.f}});
}

void BuildBurst(Engine::SceneObject& root) {
    auto& system = root.AddComponent<Engine::ParticleSystem>();
    system.main.duration = 0.4f;
    system.main.loop = false;
    system.main.startLifetime = Engine::MinMaxCurve(0.4f, 0.8f);
    system.main.startSpeed = Engine::MinMaxCurve(3.f, 6.f);
    system.main.startSize = Engine::MinMaxCurve(0.15f, 0.35f);
    system.main.startColor = kGold;
    system.main.gravityModifier = 1.f;
    system.main.simulationSpace = Engine::ParticleSystemSimulationSpace::World;
    // Removes a finished burst. This relies on looping being off, since a looping system would not
    // come to its end.
    system.main.stopAction = Engine::ParticleSystemStopAction::Destroy;
    system.shape.shapeType = Engine::ParticleSystemShapeType::Sphere;
    system.shape.radius = 0.3f;
    // Read at the reward's normalised amount: small rewards sparkle, large ones shower.
    system.emission.rateOverTime =
        Engine::MinMaxCurve(80.f, Engine::AnimationCurve::Linear(0.f, 0.1f, 1.f, 1.f));
    system.emission.bursts.push_back({0.f, Engine::MinMaxCurve(8.f), 1, 0.01f});
    auto& renderer = root.AddComponent<Engine::ParticleSystemRenderer>();
    renderer.material = {"RewardSparkle", kGold, ""};
}

void RegisterTemplates(Engine::Resources& resources) {
    // This one template stands for all three registrations, so later scenes skip the drawing and
    // registering. Anything added below also runs only on the first call.
    if (resources.HasTemplate(kFlyingRewardItemTemplate)) return;
    resources.RegisterPicture(kRewardCoinPicture, DrawCoin());
    resources.RegisterTemplate(kFlyingRewardItemTemplate, BuildFlyingItem);
    resources.RegisterTemplate(kRewardBurstTemplate, BuildBurst);
}

}  // namespace

void AddVisualRewarder(Engine::Scene& scene) {
    RegisterTemplates(Engine::Runtime::Current().resources());
    Engine::SceneObject& canvas = AddScreenCanvas(scene, "Rewards (Canvas)", kRewardsSortingOrder);
    auto& rewarder =
        AddStretchedChild(canvas, "VisualRewarder").AddComponent<Brisendo::Rewards::VisualRewarder>();
    rewarder.flyingItemPrefab = kFlyingRewardItemTemplate;
    rewarder.explosionPrefab = kRewardBurstTemplate;
    Brisendo::Rewards::CurrencyOptionsItem coins;
    coins.Type = "Coins";
    coins.MaxExplosionWhen = 500;
    coins.ParticlesCountType = Brisendo::Rewards::ParticlesCountType::Logarithmic;
    // Repeats the material set in BuildBurst; a change of look has to be made in both places.
    coins.Particles = {"RewardSparkle", kGold, ""};
    // The list receives a copy, so every option must be set before this line.
    rewarder.currencies.push_back(coins);
}

}  // namespace Content
