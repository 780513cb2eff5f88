/*
 * Adds a chosen amount of one currency to the wallet, or spends that currency's whole balance. The
 * amount moves in factors of ten and is kept in the preferences, from which Start reads it back.
 * Injection must come before AddCurrent and Reset, which need the wallet and the currency
 * registry.
 */
#include <Brisendo.Currencies/Money.h>
#include <Brisendo.Wallet/CurrencyDebugPanel.h>
#include <Engine/Runtime.h>
#include <Engine/Ui/Text.h>
#include <Inject/InjectionBinder.h>

#include <algorithm>
#include <cmath>

namespace Brisendo::Wallet {

void CurrencyDebugPanel::InjectFrom(Inject::InjectionBinder& binder) {
    wallet_ = binder.GetInstance<IWallet>();
    moneyFactory_ = binder.GetInstance<Currencies::MoneyFactory>();
}

void CurrencyDebugPanel::Start() {
    const float stored = Engine::Runtime::Current().prefs().GetFloat(StoreKey(), kFirstAmount);
    // A damaged store must not put a non-number into the wallet's reach.
    currentAmount_ = Currencies::Amount(std::isfinite(stored) && stored >= 0.f ? stored : kFirstAmount);
    Refresh();
}

// Start and both amount changes end here, which keeps the stored value and the label in step;
// after Start it also overwrites a damaged stored value.
void CurrencyDebugPanel::Refresh() {
    Engine::Runtime::Current().prefs().SetFloat(StoreKey(), static_cast<float>(currentAmount_.Value()));
    if (Engine::Text* text = amountText.Get()) text->SetText(currentAmount_.ToString());
}

const Currencies::ICurrencyType& CurrencyDebugPanel::Currency() const {
    return moneyFactory_->TypeOf(currencyName);
}

void CurrencyDebugPanel::IncreaseAmount() {
    const float next = static_cast<float>(currentAmount_.Value()) * 10.f;
    // The amount is kept as a 32-bit float: past its range it would be infinite, so it stops there.
    if (std::isfinite(next)) currentAmount_ = Currencies::Amount(static_cast<double>(next));
    Refresh();
}

void CurrencyDebugPanel::DecreaseAmount() {
    // Stops at 1: from 50 the amount goes to 5, then to 1 rather than 0.5.
    currentAmount_ = Currencies::Amount(std::max(1.0, currentAmount_.Value() / 10.0));
    Refresh();
}

void CurrencyDebugPanel::AddCurrent() {
    wallet_->Add(Currencies::Money(Currency(), currentAmount_), "debug_add");
}

void CurrencyDebugPanel::Reset() {
    const Currencies::ICurrencyType& currency = Currency();
    // Goes through Spend like any purchase, so the balance removed is counted as spent.
    wallet_->Spend(Currencies::Money(currency, wallet_->GetAmountOf(currency)), "debug_reset");
}

}  // namespace Brisendo::Wallet
