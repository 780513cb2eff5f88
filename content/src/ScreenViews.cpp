#include <Brisendo.Sounds/ToggleAction.h>
#include <Engine/Runtime.h>
#include <Engine/Scene.h>
#include <Engine/SceneObject.h>
#include <Engine/Ui/Button.h>
#include <Engine/Ui/Image.h>
#include <Engine/Ui/RectTransform.h>
#include <Engine/Ui/Text.h>
#include <Engine/Ui/Toggle.h>
#include <Game.Proto.One/BannerLoader.h>
#include <Game.Proto.One/SafeAreaScaler.h>
#include <Game.Proto.One/SlideButton.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "GameOneViews.h"

namespace Content {
namespace {

using namespace Game::Proto::One;

const Engine::Color kPanel{0.11f, 0.13f, 0.2f, 0.94f};
const Engine::Color kBox{0.2f, 0.23f, 0.32f, 1.f};
const Engine::Color kCheck{0.25f, 0.72f, 0.33f, 1.f};
const Engine::Color kPale{0.75f, 0.78f, 0.86f, 1.f};

// The settings panel's measures, for a portrait screen 1080 pixels wide (scaled to the real width).
constexpr float kDesignWidth = 1080.f;
constexpr float kPanelWidth = 560.f;
constexpr float kRowHeight = 110.f;
constexpr float kGearSize = 120.f;
// Below the start window's top bar, at the right edge.
constexpr float kBelowTop = 200.f;
// A glance is enough to flip a switch; the panel then gets out of the way of the start screen.
constexpr float kSlideTime = 0.3f;
constexpr float kShowTime = 4.f;

float Scale() {
    const float width = static_cast<float>(Engine::Runtime::Current().screen().width);
    return std::clamp(width / kDesignWidth, 0.25f, 4.f);
}
int Font(int size) { return std::max(1, static_cast<int>(std::lround(static_cast<float>(size) * Scale()))); }

Engine::SceneObject* FindPath(Engine::Scene& scene, std::initializer_list<const char*> path) {
    auto it = path.begin();
    Engine::Transform* at = nullptr;
    for (Engine::SceneObject* root : scene.GetRootObjects()) {
        if (root->name() == *it) at = &root->transform();
    }
    for (++it; at != nullptr && it != path.end(); ++it) at = at->Find(*it);
    return at != nullptr ? &at->sceneObject() : nullptr;
}

Engine::Text& Caption(Engine::SceneObject& parent, const std::string& text, Engine::Vector2 anchorMin,
                      Engine::Vector2 anchorMax, int size, Engine::TextAnchor alignment) {
    Engine::SceneObject& object = parent.CreateChild("Caption");
    auto& rect = Engine::RectTransform::Of(object);
    rect.SetAnchors(anchorMin, anchorMax);
    rect.SetSizeDelta({0.f, 0.f});
    rect.SetAnchoredPosition({0.f, 0.f});
    auto& label = object.AddComponent<Engine::Text>();
    label.SetText(text);
    label.SetFontSize(Font(size));
    label.SetAlignment(alignment);
    label.SetColor(kPale);
    label.SetRaycastTarget(false);
    return label;
}

// One switch: its name on the left, a box on the right that shows a check while the switch is on.
template <class Action>
void AddSwitch(Engine::SceneObject& panel, const std::string& name, int row) {
    const float s = Scale();
    Engine::SceneObject& line = panel.CreateChild(name);
    auto& rect = Engine::RectTransform::Of(line);
    rect.SetAnchors({0.f, 1.f}, {1.f, 1.f});
    rect.SetPivot({0.5f, 1.f});
    rect.SetSizeDelta({0.f, kRowHeight * s});
    rect.SetAnchoredPosition({0.f, -(20.f + kRowHeight * static_cast<float>(row)) * s});
    Caption(line, name, {0.08f, 0.f}, {0.7f, 1.f}, 52, Engine::TextAnchor::MiddleLeft);

    Engine::SceneObject& box = line.CreateChild("Toggle");
    auto& boxRect = Engine::RectTransform::Of(box);
    boxRect.SetAnchors({0.84f, 0.5f}, {0.84f, 0.5f});
    boxRect.SetSizeDelta({80.f * s, 80.f * s});
    boxRect.SetAnchoredPosition({0.f, 0.f});
    box.AddComponent<Engine::Image>().SetColor(kBox);
    Engine::SceneObject& check = box.CreateChild("Checkmark");
    auto& checkRect = Engine::RectTransform::Of(check);
    checkRect.SetAnchors({0.18f, 0.18f}, {0.82f, 0.82f});
    checkRect.SetSizeDelta({0.f, 0.f});
    auto& mark = check.AddComponent<Engine::Image>();
    mark.SetColor(kCheck);
    mark.SetRaycastTarget(false);
    auto& toggle = box.AddComponent<Engine::Toggle>();
    toggle.SetGraphic(&mark);
    // A check means "on": the box reads as the switch, not as a mute control.
    box.AddComponent<Action>().inverted = false;
}

// A gear under the start window's top bar slides the sound settings in from the right edge; the
// panel hides again by itself. Taps on the panel stay on it: the start window behind it starts a
// run at any other tap.
void AddSettingsPanel(Engine::SceneObject& window) {
    const float s = Scale();
    Engine::SceneObject& panel = window.CreateChild("Settings Panel");
    auto& panelRect = Engine::RectTransform::Of(panel);
    panelRect.SetAnchors({1.f, 1.f}, {1.f, 1.f});
    panelRect.SetPivot({1.f, 1.f});
    panelRect.SetSizeDelta({kPanelWidth * s, (40.f + 3.f * kRowHeight) * s});
    const float shown = -30.f * s;
    const float hidden = (kPanelWidth + 40.f) * s;  // past the right edge
    panelRect.SetAnchoredPosition({hidden, -(kBelowTop + kGearSize + 20.f) * s});
    panel.AddComponent<Engine::Image>().SetColor(kPanel);
    panel.AddComponent<Engine::Button>();  // catches taps between the switches
    AddSwitch<Brisendo::Sounds::MusicToggle>(panel, "Music", 0);
    AddSwitch<Brisendo::Sounds::SoundToggle>(panel, "Sound", 1);
    AddSwitch<Brisendo::Sounds::VibroToggle>(panel, "Vibration", 2);

    Engine::SceneObject& gear = window.CreateChild("Settings Button");
    auto& gearRect = Engine::RectTransform::Of(gear);
    gearRect.SetAnchors({1.f, 1.f}, {1.f, 1.f});
    gearRect.SetPivot({1.f, 1.f});
    gearRect.SetSizeDelta({kGearSize * s, kGearSize * s});
    gearRect.SetAnchoredPosition({-30.f * s, -kBelowTop * s});
    gear.AddComponent<Engine::Image>().SetColor(kPanel);
    Caption(gear, "\xE2\x9A\x99", {0.f, 0.f}, {1.f, 1.f}, 84, Engine::TextAnchor::MiddleCenter);  // a gear
    gear.AddComponent<Engine::Button>();
    auto& slider = gear.AddComponent<SlideButton>();
    slider.moveGroup = &panelRect;
    slider.isHidden = true;
    slider.slideType = SlideType::Horizontal;
    slider.startPosition = hidden;
    slider.targetPosition = shown;
    slider.moveTime = kSlideTime;
    slider.showTime = kShowTime;
}

}  // namespace

void AddScreenViews(Engine::Scene& scene) {
    // The windows keep clear of the notch, with a bottom strip of at most 40 pixels.
    if (Engine::SceneObject* area = FindPath(scene, {"UiRoot (Local)", "Safe Area"}))
        area->AddComponent<SafeAreaScaler>();
    if (Engine::SceneObject* start = FindPath(scene, {"UiRoot (Local)", "Safe Area", "Windows", "StartGameWindow"}))
        AddSettingsPanel(*start);
    scene.CreateObject("BannerLoader").AddComponent<BannerLoader>();
}

}  // namespace Content
