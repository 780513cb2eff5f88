#pragma once

#include <Brisendo.Currencies/ICurrencyType.h>
#include <Brisendo.Wallet/AccountValueChanged.h>
#include <Brisendo.Wallet/BuyMoreCurrency.h>
#include <Brisendo.Wallet/IWallet.h>
#include <Engine/Object.h>
#include <Game.Flow/GameStartedAwaiter.h>
#include <Inject/Subscription.h>
#include <Inject/View.h>

#include <memory>
#include <string>

namespace Engine {
class Image;
class Text;
}  // namespace Engine

namespace Brisendo::Wallet {

// The on-screen counter of one currency. Once the game has started it shows the balance and from
// then on rolls to each new one: over kRollSeconds of real time (the tutorial's slow motion does not
// slow it), eased out, from the number shown at that moment, so a change during a roll carries on
// from where the roll was and ends on the latest balance. Changes of other currencies are ignored.
class CurrencyIndicator : public Inject::View {
public:
    static constexpr float kRollSeconds = 0.2f;

    // Set in the scene.
    std::string currencyName = "Coins";
    Engine::Ref<Engine::Image> icon;
    Engine::Ref<Engine::Text> counter;

    // Injected: AccountValueChanged, IWallet, GameStartedAwaiter, BuyMoreCurrency.
    void InjectFrom(Inject::InjectionBinder& binder) override;
    void Start() override;

    // Asks for more of the currency (BuyMoreCurrency); bound to a button.
    void AddMore();

    // The number on screen now; 0 before the game has started.
    double value() const { return value_; }
    // The counter's currency, once resolved at the game's start.
    const Currencies::ICurrencyType* currency() const { return currency_; }

private:
    void StartShowing();
    void OnAccountChanged(const AccountChangedArgs& change);
    void Show(double shown);

    std::shared_ptr<AccountValueChanged> accountValueChanged_;
    std::shared_ptr<IWallet> wallet_;
    std::shared_ptr<Game::Flow::GameStartedAwaiter> gameStartedAwaiter_;
    std::shared_ptr<BuyMoreCurrency> buyMoreCurrency_;
    Inject::Subscription subscription_;
    const Currencies::ICurrencyType* currency_ = nullptr;
    double value_ = 0.0;
    // How far the current roll has gone, 0 to 1.
    float rollProgress_ = 0.f;
};

}  // namespace Brisendo::Wallet
