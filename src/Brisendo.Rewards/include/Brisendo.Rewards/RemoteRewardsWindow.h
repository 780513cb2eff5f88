#pragma once

#include <Binding/Observable.h>
#include <Binding/ObservableList.h>
#include <Binding/TextBinding.h>
#include <Brisendo.Currencies/MoneyFactory.h>
#include <Brisendo.Rewards/CurrencyReward.h>
#include <Brisendo.Ui/Window.h>
#include <Brisendo.Wallet/CurrencyViewModel.h>
#include <Engine/Object.h>
#include <Inject/Subscription.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
class Text;
}

namespace Brisendo::Rewards {

// What the remote-rewards window shows, and what runs when it closes.
struct RemoteRewardsWindowOptions : Ui::IWindowOptions {
    std::vector<std::shared_ptr<CurrencyReward>> Rewards;
    std::string Message;
    std::function<void()> ClosingCallback;
};

// The window of pending gifts: the message and one line per gift (its coin icon and amount).
// Closing it is the player's acceptance: the closing callback runs as it starts to close.
class RemoteRewardsWindow : public Ui::WindowOf<RemoteRewardsWindowOptions> {
public:
    // Set in the template; either may be left unset.
    Engine::Ref<Engine::Text> messageText;
    Engine::Ref<Engine::Text> currenciesText;  // one gift per line

    // Bindable: the message (empty unless the options bring one) and the gifts as view models.
    Binding::Observable<std::string> Message;
    Binding::ObservableList<std::shared_ptr<Wallet::CurrencyViewModel>> Currencies;

    // Injected: MoneyFactory.
    void InjectFrom(Inject::InjectionBinder& binder) override;
    // Shows the options' message when it has one, and lists every gift's money. A gift without a
    // currency is logged and left out.
    void Prepare() override;
    // Runs the options' closing callback; one that fails is logged and the window still closes.
    void BeforeClosing() override;

protected:
    void OnCreated() override;

private:
    void ShowCurrencies();

    std::shared_ptr<Currencies::MoneyFactory> moneyFactory_;
    Binding::TextBinding messageBinding_;
    Inject::Subscription currenciesChanged_;
};

}  // namespace Brisendo::Rewards
