#include "CurrencyDebugComponent.h"

#include <Brisendo.Currencies/Coins.h>
#include <Brisendo.Wallet/CurrencyDebugPanel.h>
#include <Engine/Resources.h>
#include <Engine/SceneObject.h>
#include <Engine/Ui/Button.h>
#include <Engine/Ui/Image.h>
#include <Engine/Ui/RectTransform.h>
#include <Engine/Ui/Text.h>

#include <string>

#include "CurrencyIcons.h"

namespace Content {
namespace {

using Brisendo::Wallet::CurrencyDebugPanel;

const Engine::Color kRow{0.14f, 0.16f, 0.24f, 0.95f};
const Engine::Color kKey{0.3f, 0.34f, 0.48f, 1.f};

Engine::SceneObject& Child(Engine::SceneObject& parent, const std::string& name, Engine::Vector2 anchor,
                           Engine::Vector2 size) {
    Engine::SceneObject& object = parent.CreateChild(name);
    auto& rect = Engine::RectTransform::Of(object);
    rect.SetAnchors(anchor, anchor);
    rect.SetSizeDelta(size);
    return object;
}

Engine::Text& Caption(Engine::SceneObject& parent, const std::string& text, int fontSize) {
    Engine::SceneObject& object = parent.CreateChild("Caption");
    auto& rect = Engine::RectTransform::Of(object);
    rect.SetAnchors({0.f, 0.f}, {1.f, 1.f});
    rect.SetSizeDelta({0.f, 0.f});
    auto& label = object.AddComponent<Engine::Text>();
    label.SetText(text);
    label.SetFontSize(fontSize);
    label.SetAlignment(Engine::TextAnchor::MiddleCenter);
    label.SetColor(Engine::Colors::white);
    label.SetRaycastTarget(false);
    return label;
}

// A key of the control; its press reaches the panel only while the panel exists.
void Key(Engine::SceneObject& row, CurrencyDebugPanel& panel, const std::string& caption, float x,
         void (CurrencyDebugPanel::*press)()) {
    Engine::SceneObject& object = Child(row, caption, {x, 0.5f}, {150.f, 90.f});
    object.AddComponent<Engine::Image>().SetColor(kKey);
    auto& button = object.AddComponent<Engine::Button>();
    Caption(object, caption, 34);
    button.onClick.AddListener([target = Engine::Ref<CurrencyDebugPanel>(panel), press] {
        if (target) (target.Get()->*press)();
    });
}

void Build(Engine::SceneObject& root) {
    Engine::RectTransform::Of(root).SetSizeDelta({900.f, 130.f});
    root.AddComponent<Engine::Image>().SetColor(kRow);
    auto& panel = root.AddComponent<CurrencyDebugPanel>();
    panel.currencyName = Brisendo::Currencies::Coins::Instance().Name();

    auto& icon = Child(root, "Icon", {0.06f, 0.5f}, {80.f, 80.f}).AddComponent<Engine::Image>();
    icon.SetSprite(kCoinIcon);
    icon.SetRaycastTarget(false);
    panel.icon = &icon;
    panel.amountText = &Caption(Child(root, "Amount", {0.22f, 0.5f}, {180.f, 90.f}), "", 44);

    Key(root, panel, "/10", 0.4f, &CurrencyDebugPanel::DecreaseAmount);
    Key(root, panel, "x10", 0.58f, &CurrencyDebugPanel::IncreaseAmount);
    Key(root, panel, "ADD", 0.76f, &CurrencyDebugPanel::AddCurrent);
    Key(root, panel, "RESET", 0.92f, &CurrencyDebugPanel::Reset);
}

}  // namespace

void RegisterCurrencyDebugComponent(Engine::Resources& resources) {
    resources.RegisterTemplate(kCurrencyDebugComponentTemplate, Build);
}

}  // namespace Content
