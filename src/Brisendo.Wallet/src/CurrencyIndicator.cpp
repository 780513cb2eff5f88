/*
 * Shows one currency's balance as a counter that rolls to each new value. Start waits for the game
 * to start; StartShowing then finds the currency, subscribes to account changes and displays the
 * current balance by passing an initialization of its own through OnAccountChanged.
 * Initializations are shown at once, while transactions start a tween from the number on screen.
 */
#include <Brisendo.Currencies/Amount.h>
#include <Brisendo.Currencies/MoneyExt.h>
#include <Brisendo.Currencies/MoneyFactory.h>
#include <Brisendo.Wallet/CurrencyIndicator.h>
#include <Engine/SceneObject.h>
#include <Engine/Ui/Text.h>
#include <Inject/InjectionBinder.h>
#include <Tween/Tween.h>

#include <cmath>
#include <stdexcept>

namespace Brisendo::Wallet {

void CurrencyIndicator::InjectFrom(Inject::InjectionBinder& binder) {
    accountValueChanged_ = binder.GetInstance<AccountValueChanged>();
    wallet_ = binder.GetInstance<IWallet>();
    gameStartedAwaiter_ = binder.GetInstance<Game::Flow::GameStartedAwaiter>();
    buyMoreCurrency_ = binder.GetInstance<BuyMoreCurrency>();
}

void CurrencyIndicator::Start() {
    // The awaiter outlives this scene: it holds only a handle that tests false once the view is gone.
    gameStartedAwaiter_->OnGameStarted([self = Engine::Ref<CurrencyIndicator>(this)] {
        if (self) self->StartShowing();
    });
}

void CurrencyIndicator::StartShowing() {
    if (!Currencies::MoneyExt::Factory) throw std::logic_error("No currency is registered yet");
    // Set before subscribing, because OnAccountChanged compares each change against it.
    currency_ = &Currencies::MoneyExt::Factory->TypeOf(currencyName);
    subscription_ = accountValueChanged_->Subscribe(
        [this](const AccountChangedArgs& change) { OnAccountChanged(change); });
    AccountChangedArgs now;
    now.IsInitialization = true;
    now.Type = currency_;
    now.Value = wallet_->GetAmountOf(*currency_);
    OnAccountChanged(now);
}

void CurrencyIndicator::OnAccountChanged(const AccountChangedArgs& change) {
    if (change.Type != currency_) return;
    const double target = change.Value.Value();
    if (!std::isfinite(target))
        throw std::invalid_argument("A currency counter cannot show a balance that is not a number");
    if (change.IsInitialization) {
        // A roll still running would overwrite the value on its next step.
        Tween::Kill(sceneObject());
        value_ = target;
        Show(value_);
        return;
    }
    if ((change.Value + change.TotalSpent).Value() != 0.0) transform().SetLocalScale(Engine::Vector3(1.f));
    Tween::Kill(sceneObject());

    // value_ is what the counter shows now, even partway through a killed roll: if a roll from 100
    // to 200 is stopped at 150 and the new balance is 300, the next one runs from 150 to 300.
    const double from = value_;
    rollProgress_ = 0.f;
    // The callbacks hold this handle rather than the bare pointer, since the view may be gone when
    // the tween calls them.
    const Engine::Ref<CurrencyIndicator> self(this);
    Tween::DoFloat(
        sceneObject(), [self] { return self ? self->rollProgress_ : 1.f; },
        [self, from, target](float progress) {
            if (!self) return;
            self->rollProgress_ = progress;
            self->value_ = from + (target - from) * static_cast<double>(progress);
            self->Show(self->value_);
        },
        1.f, kRollSeconds)
        .SetEase(Tween::Ease::OutCubic)
        .SetUpdate(true)
        .OnComplete([self, target] {
            if (!self) return;
            // Ends on the exact target, as the interpolation can be off by a rounding error.
            self->value_ = target;
            self->Show(target);
        });
}

void CurrencyIndicator::Show(double shown) {
    if (Engine::Text* text = counter.Get()) {
        std::string written = Currencies::Amount(shown).ToString();
        if (text->text() != written) text->SetText(std::move(written));
    }
}

void CurrencyIndicator::AddMore() {
    // Does nothing until StartShowing has found the currency.
    if (currency_ != nullptr) buyMoreCurrency_->Dispatch(currency_);
}

}  // namespace Brisendo::Wallet
