#include <App/BotUpgrades.h>

#include <Brisendo.Wallet/IWallet.h>
#include <Engine/Runtime.h>
#include <Engine/SceneObject.h>
#include <Engine/Ui/Button.h>
#include <Game.Proto.Shared/PlayerUpgrader.h>
#include <Game.Proto.Shared/UpgradeButton.h>
#include <Inject/InjectionBinder.h>

namespace App {

// The cheapest level the wallet can pay for with coins: a player spreads coins over the upgrades, and
// the cheapest next level is what most players take. Levels for a rewarded video are left alone, so
// that the progression is the balance's and not the ads'.
Engine::Button* TryBuyUpgrade(Engine::Runtime& runtime, Inject::InjectionBinder& context) {
    using Game::Proto::Shared::PlayerUpgrader;
    using Game::Proto::Shared::UpgradeButton;
    const auto wallet = context.GetInstance<Brisendo::Wallet::IWallet>();
    const auto upgrader = context.GetInstance<PlayerUpgrader>();
    Engine::Button* cheapest = nullptr;
    double cheapestPrice = 0;
    for (UpgradeButton* view : runtime.FindObjectsOfType<UpgradeButton>()) {
        Engine::Button* button = view->button.Get();
        if (button == nullptr || !button->sceneObject().activeInHierarchy() || !button->isActiveAndEnabled() || !button->IsInteractable()) continue;
        if (!upgrader->HasNextLevel(view->upgradeType)) continue;
        const auto price = upgrader->GetUpgradePriceOf(view->upgradeType);
        if (!wallet->CanSpend(price)) continue;
        if (cheapest == nullptr || price.Amount().Value() < cheapestPrice) {
            cheapest = button;
            cheapestPrice = price.Amount().Value();
        }
    }
    return cheapest;
}

}  // namespace App
