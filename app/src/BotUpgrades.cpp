#include <App/BotUpgrades.h>

#include <Brisendo.Currencies/Coins.h>
#include <Brisendo.Wallet/IWallet.h>
#include <Engine/Runtime.h>
#include <Engine/SceneObject.h>
#include <Engine/Ui/Button.h>
#include <Game.Proto.Shared/PlayerUpgrader.h>
#include <Game.Proto.Shared/UpgradeButton.h>
#include <Inject/InjectionBinder.h>

#include <cmath>

namespace App {

Engine::Button* TryBuyUpgrade(Engine::Runtime& runtime, Inject::InjectionBinder& context) {
    using Game::Proto::Shared::UpgradeButton;
    const double coins =
        context.GetInstance<Brisendo::Wallet::IWallet>()->GetAmountOf(Brisendo::Currencies::Coins::Instance()).Value();
    auto upgrader = context.GetInstance<Game::Proto::Shared::PlayerUpgrader>();
    // The cheapest upgrade the coins pay for: a player tops up what is within reach first.
    Engine::Button* chosen = nullptr;
    double cheapest = 0;
    for (UpgradeButton* view : runtime.FindObjectsOfType<UpgradeButton>()) {
        Engine::Button* button = view->button ? view->button.Get() : view->GetComponent<Engine::Button>();
        if (button == nullptr || !button->sceneObject().activeInHierarchy() || !button->IsInteractable()) continue;
        if (!upgrader->HasNextLevel(view->upgradeType)) continue;
        const double price = view->Price().Amount().Value();
        if (!std::isfinite(price) || price > coins) continue;
        if (chosen == nullptr || price < cheapest) {
            chosen = button;
            cheapest = price;
        }
    }
    return chosen;
}

}  // namespace App
