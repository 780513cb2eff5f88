#include "CoinCounter.h"

#include <Brisendo.Currencies/Coins.h>
#include <Brisendo.Rewards/RewardGoals.h>
#include <Brisendo.Wallet/CurrencyIndicator.h>
#include <Brisendo.Wallet/Icons.h>
#include <Engine/Runtime.h>
#include <Engine/SceneObject.h>
#include <Engine/Ui/Image.h>
#include <Engine/Ui/RectTransform.h>
#include <Engine/Ui/Text.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "CurrencyDebugComponent.h"
#include "CurrencyIcons.h"
#include "WindowLayout.h"

namespace Content {
namespace {

const Engine::Color kPlate{0.08f, 0.1f, 0.16f, 0.72f};

// Drawn in design pixels, scaled as the windows under it are.
float Scale() { return WindowScale(); }

Engine::RectTransform& Place(Engine::SceneObject& object, Engine::Vector2 anchor, Engine::Vector2 pivot,
                             Engine::Vector2 size, Engine::Vector2 offset) {
    auto& rect = Engine::RectTransform::Of(object);
    rect.SetAnchors(anchor, anchor);
    rect.SetPivot(pivot);
    rect.SetSizeDelta(size * Scale());
    rect.SetAnchoredPosition(offset * Scale());
    return rect;
}

// The coin picture the wallet's icon set gives, or the drawing it names when no set was read.
std::string CoinPicture() {
    const auto icons = Brisendo::Wallet::Icons::Get<Brisendo::Wallet::WalletIcons>();
    if (icons) {
        for (const auto& icon : icons->Icons) {
            if (icon.Type == Brisendo::Currencies::Coins::Instance().Name()) return icon.Icon;
        }
    }
    return kCoinIcon;
}

void RegisterCurrencyContent(Engine::Resources& resources) {
    if (resources.HasTemplate(kCurrencyDebugComponentTemplate)) return;
    RegisterCurrencyIcons(resources);
    RegisterCurrencyDebugComponent(resources);
}

}  // namespace

void AddCoinCounter(Engine::SceneObject& safeArea) {
    RegisterCurrencyContent(Engine::Runtime::Current().resources());

    Engine::SceneObject& plate = safeArea.CreateChild("Coin Counter");
    Place(plate, {1.f, 1.f}, {1.f, 1.f}, {400.f, 120.f}, {-30.f, -30.f});
    auto& background = plate.AddComponent<Engine::Image>();
    background.SetColor(kPlate);
    background.SetRaycastTarget(false);

    Engine::SceneObject& coin = plate.CreateChild("Coin");
    Place(coin, {0.f, 0.5f}, {0.5f, 0.5f}, {96.f, 96.f}, {66.f, 0.f});
    auto& picture = coin.AddComponent<Engine::Image>();
    picture.SetSprite(CoinPicture());
    picture.SetRaycastTarget(false);
    // The coin, not the plate, is what bounces: the counter stops its own object's tweens at each
    // change, which would cut the bounce of the landing that credits the coins.
    coin.AddComponent<Brisendo::Rewards::CurrencyRewardGoal>().currencyName =
        Brisendo::Currencies::Coins::Instance().Name();

    Engine::SceneObject& count = plate.CreateChild("Count");
    Place(count, {1.f, 0.5f}, {1.f, 0.5f}, {270.f, 110.f}, {-24.f, 0.f});
    auto& text = count.AddComponent<Engine::Text>();
    text.SetFontSize(std::max(1, static_cast<int>(std::lround(64.f * Scale()))));
    text.SetAlignment(Engine::TextAnchor::MiddleRight);
    text.SetColor(Engine::Colors::white);
    text.SetRaycastTarget(false);

    auto& indicator = plate.AddComponent<Brisendo::Wallet::CurrencyIndicator>();
    indicator.currencyName = Brisendo::Currencies::Coins::Instance().Name();
    indicator.icon = &picture;
    indicator.counter = &text;
}

}  // namespace Content
