/*
 * Builds the row of upgrade cards on the start window and the template of the spark effect they
 * name. Cards are put together from small helpers that place a child at an anchor and give it text
 * or a picture; card sizes are handed over in design pixels and scaled once, in the helpers. Each
 * card's view gets pointers to the parts it has to change, such as the price, the badge and the
 * cover. The template is registered before the first card is built.
 */
#include "UpgradeButtonsContent.h"

#include <Engine/Particles/ParticleSystem.h>
#include <Engine/Particles/ParticleSystemRenderer.h>
#include <Engine/Runtime.h>
#include <Engine/SceneObject.h>
#include <Engine/Ui/Button.h>
#include <Engine/Ui/Image.h>
#include <Engine/Ui/RectTransform.h>
#include <Engine/Ui/Text.h>
#include <Game.Proto.Shared/PlayerUpgrade.h>
#include <Game.Proto.Shared/UpgradeButton.h>
#include <Game.Proto.Shared/UpgradeButtons.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "CurrencyIcons.h"
#include "WindowLayout.h"

namespace Content {
namespace {

using Game::Proto::Shared::PlayerUpgrade;

const Engine::Color kCard{0.16f, 0.19f, 0.29f, 0.96f};
const Engine::Color kCaption{0.75f, 0.78f, 0.86f, 1.f};
const Engine::Color kGold{1.f, 0.8f, 0.25f, 1.f};
const Engine::Color kGreen{0.25f, 0.72f, 0.33f, 1.f};
const Engine::Color kViolet{0.55f, 0.3f, 0.85f, 1.f};
const Engine::Color kCover{0.02f, 0.03f, 0.06f, 0.6f};

// Four cards across, clear of the screen's edges and of one another, along the bottom of the start
// window (which stands above the banner), under the tap-to-start prompt.
constexpr float kCardWidth = 236.f;
constexpr float kCardHeight = 220.f;
constexpr float kRowGap = 24.f;

// Drawn in design pixels, as the other windows.
float Scale() { return WindowScale(); }
// Rounds to the nearest whole size and never goes below 1: 28 at a scale of 0.5 gives 14, while at
// 0.01 it would round to 0 and gives 1.
int Font(int size) { return std::max(1, static_cast<int>(std::lround(static_cast<float>(size) * Scale()))); }

Engine::SceneObject& Placed(Engine::SceneObject& parent, const std::string& name, Engine::Vector2 anchor,
                            Engine::Vector2 size) {
    Engine::SceneObject& object = parent.CreateChild(name);
    auto& rect = Engine::RectTransform::Of(object);
    // With both anchors on one point the size delta is the size itself, whatever the parent
    // measures.
    rect.SetAnchors(anchor, anchor);
    rect.SetSizeDelta({size.x * Scale(), size.y * Scale()});
    rect.SetAnchoredPosition({0.f, 0.f});
    return object;
}

Engine::Text& Caption(Engine::SceneObject& parent, const std::string& name, const std::string& text,
                      Engine::Vector2 anchor, Engine::Vector2 size, int fontSize, Engine::Color color,
                      Engine::TextAnchor alignment = Engine::TextAnchor::MiddleCenter) {
    auto& label = Placed(parent, name, anchor, size).AddComponent<Engine::Text>();
    label.SetText(text);
    label.SetFontSize(Font(fontSize));
    label.SetAlignment(alignment);
    label.SetColor(color);
    label.SetRaycastTarget(false);  // the card takes the tap
    return label;
}

Engine::Image& Panel(Engine::SceneObject& parent, const std::string& name, Engine::Vector2 anchor,
                     Engine::Vector2 size, Engine::Color color) {
    auto& image = Placed(parent, name, anchor, size).AddComponent<Engine::Image>();
    image.SetColor(color);
    // Pictures made here let the tap through, so even the cover only dims the card and does not
    // swallow taps.
    image.SetRaycastTarget(false);
    return image;
}

const char* Title(PlayerUpgrade upgrade) {
    switch (upgrade) {
        case PlayerUpgrade::Jump:
            return "JUMP";
        case PlayerUpgrade::Speed:
            return "SPEED";
        case PlayerUpgrade::Helmet:
            return "HELMET";
        case PlayerUpgrade::Multiplier:
            return "MULTIPLIER";
    }
    // Reached only by a value outside the four cases; the switch has no default, which lets a
    // compiler point out an upgrade added later.
    return "";
}

// One card; the order of its children is the drawing order, so the cover goes last.
void BuildCard(Engine::SceneObject& row, PlayerUpgrade upgrade, float x) {
    Engine::SceneObject& card = Placed(row, Title(upgrade), {x, 0.5f}, {kCardWidth, kCardHeight});
    // Unlike the pictures from Panel, this one is not taken out of raycasting: it is the surface
    // on which the button of the same object is tapped.
    card.AddComponent<Engine::Image>().SetColor(kCard);
    auto& button = card.AddComponent<Engine::Button>();
    auto& view = card.AddComponent<Game::Proto::Shared::UpgradeButton>();
    view.upgradeType = upgrade;
    view.button = &button;
    view.upgradeFx = kUpgradeFxTemplate;

    // The green strip along the bottom says "this can be had now".
    view.availabilityIndicator =
        &Panel(card, "Available", {0.5f, 0.04f}, {kCardWidth, 20.f}, kGreen).sceneObject();
    Caption(card, "Title", Title(upgrade), {0.5f, 0.84f}, {kCardWidth, 50.f}, 28, kCaption);
    view.upgradeLevel =
        &Caption(card, "Level", "LVL 1", {0.5f, 0.58f}, {kCardWidth, 60.f}, 40, Engine::Colors::white);

    Engine::SceneObject& price = Placed(card, "Price", {0.5f, 0.27f}, {kCardWidth, 64.f});
    // With centred pivots the coin ends near 95 in the 236 wide row and the amount starts near
    // 105; being aligned left, a longer number grows away from the coin.
    auto& coin = Panel(price, "Coin", {0.3f, 0.5f}, {48.f, 48.f}, Engine::Colors::white);
    coin.SetSprite(kCoinIcon);
    view.upgradePrice = &Caption(price, "Amount", "0", {0.72f, 0.5f}, {130.f, 56.f}, 38, kGold,
                                 Engine::TextAnchor::MiddleLeft);

    auto& badge = Panel(card, "Video", {0.82f, 0.93f}, {84.f, 44.f}, kViolet);
    Caption(badge.sceneObject(), "Caption", "AD", {0.5f, 0.5f}, {84.f, 44.f}, 28, Engine::Colors::white);
    // Badge and cover both start hidden; the caption is a child of the badge and goes with it.
    badge.sceneObject().SetActive(false);
    view.adAvailable = &badge;

    auto& cover = Panel(card, "Cover", {0.5f, 0.5f}, {kCardWidth, kCardHeight}, kCover);
    cover.sceneObject().SetActive(false);
    view.inactiveCover = &cover;
}

// A spray of green sparks rising from the anchor (the character's chest): the character got better.
void BuildUpgradeFx(Engine::SceneObject& root) {
    auto& system = root.AddComponent<Engine::ParticleSystem>();
    system.main.duration = 0.4f;
    system.main.loop = false;
    system.main.startLifetime = Engine::MinMaxCurve(0.5f, 1.f);
    system.main.startSpeed = Engine::MinMaxCurve(1.5f, 4.f);
    system.main.startSize = Engine::MinMaxCurve(0.12f, 0.3f);
    system.main.startColor = {0.45f, 1.f, 0.5f, 1.f};
    system.main.gravityModifier = -0.3f;  // they float up
    system.main.simulationSpace = Engine::ParticleSystemSimulationSpace::World;
    // No steady stream: the one burst of 40 at time 0 is the whole effect, and since the system
    // does not loop it ends when the last spark has lived its second at most.
    system.emission.rateOverTime = 0.f;
    system.emission.bursts = {Engine::ParticleSystem::Burst{0.f, Engine::MinMaxCurve(40.f), 1, 0.01f}};
    system.shape.shapeType = Engine::ParticleSystemShapeType::Sphere;
    system.shape.radius = 0.5f;
    root.AddComponent<Engine::ParticleSystemRenderer>().material = {kUpgradeFxTemplate, Engine::Vector4{1.f},
                                                                    ""};
}

}  // namespace

float BuildUpgradeButtons(Engine::SceneObject& startWindow) {
    auto& resources = Engine::Runtime::Current().resources();
    // A second call finds the name taken and leaves the first registration as it is.
    if (!resources.HasTemplate(kUpgradeFxTemplate))
        resources.RegisterTemplate(kUpgradeFxTemplate, BuildUpgradeFx);

    Engine::SceneObject& row = startWindow.CreateChild("Upgrade Buttons");
    auto& rect = Engine::RectTransform::Of(row);
    rect.SetAnchors({0.f, 0.f}, {1.f, 0.f});
    rect.SetPivot({0.5f, 0.f});
    rect.SetSizeDelta({0.f, kCardHeight * Scale()});
    rect.SetAnchoredPosition({0.f, kRowGap * Scale()});
    row.AddComponent<Game::Proto::Shared::UpgradeButtons>();

    constexpr std::array kUpgrades{PlayerUpgrade::Jump, PlayerUpgrade::Speed, PlayerUpgrade::Helmet,
                                   PlayerUpgrade::Multiplier};
    // Anchors fall at 0.125, 0.375, 0.625 and 0.875, the centres of four equal quarters; four
    // cards of 236 need 944 design pixels to stay apart.
    for (std::size_t i = 0; i < kUpgrades.size(); ++i)
        BuildCard(row, kUpgrades[i], 0.125f + 0.25f * static_cast<float>(i));
    // Gap and cards make 244 design pixels, scaled like the row itself.
    return (kRowGap + kCardHeight) * Scale();
}

}  // namespace Content
