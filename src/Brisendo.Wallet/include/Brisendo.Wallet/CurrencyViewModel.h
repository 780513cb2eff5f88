#pragma once

#include <Binding/Observable.h>
#include <Binding/ObservableList.h>
#include <Brisendo.Currencies/Amount.h>
#include <Brisendo.Currencies/Money.h>
#include <Engine/Behaviour.h>
#include <Engine/Math.h>
#include <Inject/Signal.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Brisendo::Wallet {

// An amount of money as bound views show it: its icon (a picture of the wallet's icon set), the
// amount, and as rich text the inline icon alone (IconString) or followed by the amount
// (FullString). Each member tells its bindings when it changes.
class CurrencyViewModel {
public:
    // Listeners are handed a callback that plays a reward's flight from a position; raised by
    // windows that animate what they give.
    class RewardInvokedEvent : public Inject::Signal<std::function<void(Engine::Vector3)>> {};

    // The money's icon from the registered wallet icon set (an empty picture when no set is
    // registered; a set without the currency is its std::out_of_range).
    explicit CurrencyViewModel(const Currencies::Money& money);
    CurrencyViewModel(std::string icon, Currencies::Amount amount);
    CurrencyViewModel(const CurrencyViewModel&) = delete;
    CurrencyViewModel& operator=(const CurrencyViewModel&) = delete;

    // The default null icon (when DefaultIcons is registered) and an amount of 1.
    static std::shared_ptr<CurrencyViewModel> Default();

    Binding::Observable<std::string> Icon;
    Binding::Observable<Currencies::Amount> Amount;
    Binding::Observable<std::string> FullString;
    Binding::Observable<std::string> IconString;
    RewardInvokedEvent RewardInvoked;

    const Currencies::Money& currency() const { return currency_; }

    // Shows `money`: its icon, amount, inline icon tag and the tag followed by the amount. Nothing
    // changes when the icon cannot be found.
    void RefreshWith(const Currencies::Money& money);

private:
    Currencies::Money currency_;
};

// A bindable list of amounts of money, each as a view model, in the order given.
class CurrenciesList : public Engine::Behaviour {
public:
    Binding::ObservableList<std::shared_ptr<CurrencyViewModel>> Currencies;

    // Empties the list, then appends one view model per money, in order.
    void UpdateWith(const std::vector<Brisendo::Currencies::Money>& money);
};

}  // namespace Brisendo::Wallet
