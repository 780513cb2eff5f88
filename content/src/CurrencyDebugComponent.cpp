/*
 * Registers the template of the coins' debug control, a single row built in code. The builder
 * stretches the root across the top of its parent, adds the CurrencyDebugPanel, and then cuts the
 * width into fractions for the icon, the amount and four keys. Each key calls one method of that
 * panel, which also gets pointers to the icon and the amount text. Lengths are scaled by the
 * screen width at the time of building, so a later change of width does not resize a row already
 * made.
 */
#include "CurrencyDebugComponent.h"

#include <Brisendo.Currencies/Coins.h>
#include <Brisendo.Wallet/CurrencyDebugPanel.h>
#include <Engine/Resources.h>
#include <Engine/Runtime.h>
#include <Engine/SceneObject.h>
#include <Engine/Ui/Button.h>
#include <Engine/Ui/Image.h>
#include <Engine/Ui/RectTransform.h>
#include <Engine/Ui/Text.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "CurrencyIcons.h"

namespace Content {
namespace {

using Brisendo::Wallet::CurrencyDebugPanel;

const Engine::Color kRow{1.f, 1.f, 1.f, 0.06f};
const Engine::Color kKey{0.2f, 0.22f, 0.3f, 0.85f};

// Sized for a portrait screen 540 pixels wide, as the debug panel is; canvases are in screen pixels.
constexpr float kDesignWidth = 540.f;
constexpr float kRowHeight = 56.f;

// A screen 1080 pixels wide doubles every length, so the 56 of the row becomes 112. The clamp
// keeps the factor at 0.25 for widths of 135 and less.
float Scaled(float length) {
    const float width = static_cast<float>(Engine::Runtime::Current().screen().width);
    return length * std::clamp(width / kDesignWidth, 0.25f, 8.f);
}

// A part of the row between two fractions of its width, inset vertically by `inset`.
Engine::SceneObject& Part(Engine::SceneObject& row, const std::string& name, float from, float to,
                          float inset) {
    Engine::SceneObject& object = row.CreateChild(name);
    auto& rect = Engine::RectTransform::Of(object);
    rect.SetAnchors({from, 0.f}, {to, 1.f});
    // Neighbouring parts share a boundary, so 3 from each side leaves a gap of 6. On a 540 wide
    // row the amount spans 54 to 162 and is 102 wide after the inset.
    rect.SetOffsetMin({Scaled(3.f), Scaled(inset)});
    rect.SetOffsetMax({-Scaled(3.f), -Scaled(inset)});
    return object;
}

Engine::Text& Caption(Engine::SceneObject& parent, const std::string& text, float fontSize) {
    Engine::SceneObject& object = parent.CreateChild("Caption");
    auto& rect = Engine::RectTransform::Of(object);
    rect.SetAnchors({0.f, 0.f}, {1.f, 1.f});
    // With the anchors at the parent's corners, a size delta of zero means exactly the parent's
    // size.
    rect.SetSizeDelta({0.f, 0.f});
    auto& label = object.AddComponent<Engine::Text>();
    label.SetText(text);
    label.SetFontSize(std::max(1, static_cast<int>(std::lround(Scaled(fontSize)))));
    label.SetAlignment(Engine::TextAnchor::MiddleCenter);
    label.SetColor(Engine::Colors::white);
    label.SetRaycastTarget(false);
    return label;
}

// A key of the control; its press reaches the panel only while the panel exists.
void Key(Engine::SceneObject& row, CurrencyDebugPanel& panel, const std::string& caption, float from,
         float to, void (CurrencyDebugPanel::*press)()) {
    Engine::SceneObject& object = Part(row, caption, from, to, 8.f);
    object.AddComponent<Engine::Image>().SetColor(kKey);
    auto& button = object.AddComponent<Engine::Button>();
    Caption(object, caption, 16.f);
    // The listener outlives this call, so it captures the reference and the method pointer by
    // value.
    button.onClick.AddListener([target = Engine::Ref<CurrencyDebugPanel>(panel), press] {
        if (target) (target.Get()->*press)();
    });
}

// One row across the panel: the coin, the amount at hand, then /10, x10, ADD and RESET.
void Build(Engine::SceneObject& root) {
    auto& rect = Engine::RectTransform::Of(root);
    rect.SetAnchors({0.f, 1.f}, {1.f, 1.f});
    rect.SetPivot({0.5f, 1.f});
    rect.SetSizeDelta({0.f, Scaled(kRowHeight)});
    rect.SetAnchoredPosition({0.f, 0.f});
    root.AddComponent<Engine::Image>().SetColor(kRow);
    auto& panel = root.AddComponent<CurrencyDebugPanel>();
    panel.currencyName = Brisendo::Currencies::Coins::Instance().Name();

    auto& icon = Part(root, "Icon", 0.f, 0.1f, 10.f).AddComponent<Engine::Image>();
    icon.SetSprite(kCoinIcon);
    icon.SetRaycastTarget(false);
    panel.icon = &icon;
    panel.amountText = &Caption(Part(root, "Amount", 0.1f, 0.3f, 0.f), "", 20.f);

    // The fractions run on without holes from the amount's end at 0.3 to 1; to add a key, the
    // others must be narrowed.
    Key(root, panel, "/10", 0.3f, 0.45f, &CurrencyDebugPanel::DecreaseAmount);
    Key(root, panel, "x10", 0.45f, 0.6f, &CurrencyDebugPanel::IncreaseAmount);
    Key(root, panel, "ADD", 0.6f, 0.8f, &CurrencyDebugPanel::AddCurrent);
    Key(root, panel, "RESET", 0.8f, 1.f, &CurrencyDebugPanel::Reset);
}

}  // namespace

// RegisterCurrencyContent takes this template's presence as the sign that the currency pictures
// are registered too, so it registers the pictures first.
void RegisterCurrencyDebugComponent(Engine::Resources& resources) {
    resources.RegisterTemplate(kCurrencyDebugComponentTemplate, Build);
}

}  // namespace Content
