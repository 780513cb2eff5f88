#include <Brisendo.DebugPanel/DebugPanel.h>
#include <Engine/Resources.h>
#include <Engine/Runtime.h>
#include <Engine/SceneObject.h>
#include <Engine/Ui/Button.h>
#include <Engine/Ui/Image.h>
#include <Engine/Ui/RectTransform.h>
#include <Engine/Ui/Text.h>
#include <Game.Proto.One/SwitchDebug.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "TripleJumpScene.h"

namespace Content {
namespace {

using Brisendo::DebugPanel::DebugPanel;

// The debug panel stacks every template of its folder under a header named after the template, less
// the component suffix: this one reads "Game Variant".
std::string TemplatePath() {
    return std::string(DebugPanel::kComponentsFolder) + "/Game Variant" + DebugPanel::kComponentSuffix;
}

// Drawn, like the panel, for a portrait screen 540 pixels wide.
constexpr float kDesignWidth = 540.f;

float Scaled(float length) {
    const float width = static_cast<float>(Engine::Runtime::Current().screen().width);
    return length * std::clamp(width / kDesignWidth, 0.25f, 8.f);
}

// A row across the panel with one button: it switches between the one-jump and the triple-jump
// variant and ends the run; the next scene load plays the other one.
void BuildVariantSwitch(Engine::SceneObject& root) {
    auto& row = Engine::RectTransform::Of(root);
    row.SetAnchors({0.f, 1.f}, {1.f, 1.f});
    row.SetPivot({0.5f, 1.f});
    row.SetSizeDelta({0.f, Scaled(50.f)});
    row.SetAnchoredPosition({0.f, 0.f});

    Engine::SceneObject& button = root.CreateChild("Switch Variant");
    auto& rect = Engine::RectTransform::Of(button);
    rect.SetAnchors({0.f, 0.f}, {1.f, 1.f});
    rect.SetOffsetMin({Scaled(40.f), Scaled(4.f)});
    rect.SetOffsetMax({-Scaled(40.f), -Scaled(4.f)});
    button.AddComponent<Engine::Image>().SetColor({0.3f, 0.55f, 0.95f, 1.f});
    button.AddComponent<Engine::Button>();
    button.AddComponent<Game::Proto::One::SwitchDebug>();

    Engine::SceneObject& caption = button.CreateChild("Caption");
    auto& captionRect = Engine::RectTransform::Of(caption);
    captionRect.SetAnchors({0.f, 0.f}, {1.f, 1.f});
    captionRect.SetSizeDelta({0.f, 0.f});
    auto& label = caption.AddComponent<Engine::Text>();
    label.SetText("SWITCH ONE / TRIPLE JUMP");
    label.SetFontSize(std::max(1, static_cast<int>(std::lround(Scaled(18.f)))));
    label.SetAlignment(Engine::TextAnchor::MiddleCenter);
    label.SetRaycastTarget(false);
}

}  // namespace

void RegisterVariantSwitchTemplate(Engine::Resources& resources) {
    const std::string path = TemplatePath();
    if (!resources.HasTemplate(path)) resources.RegisterTemplate(path, BuildVariantSwitch);
}

}  // namespace Content
