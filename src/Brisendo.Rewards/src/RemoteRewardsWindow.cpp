/*
 * Lists the gifts of a remote offer as text and runs the offer's callback when it closes.
 * OnCreated subscribes to the Currencies list before Prepare fills it from the options, so the
 * text is written by the subscription and not by Prepare.
 */
#include <Brisendo.Rewards/RemoteRewardsWindow.h>
#include <Engine/Guard.h>
#include <Engine/Log.h>
#include <Engine/Ui/Text.h>
#include <Inject/InjectionBinder.h>

#include <string>

namespace Brisendo::Rewards {

void RemoteRewardsWindow::InjectFrom(Inject::InjectionBinder& binder) {
    WindowOf<RemoteRewardsWindowOptions>::InjectFrom(binder);
    moneyFactory_ = binder.GetInstance<Currencies::MoneyFactory>();
}

// Bound before the options arrive, so that the template's texts follow the values from the first.
void RemoteRewardsWindow::OnCreated() {
    if (messageText) messageBinding_ = Binding::TextBinding(Message, *messageText);
    currenciesChanged_ = Currencies.Subscribe([this](const Binding::ListChange&) { ShowCurrencies(); });
}

// An empty message in the options leaves the current Message in place.
void RemoteRewardsWindow::Prepare() {
    if (!Options->Message.empty()) Message = Options->Message;
    for (const auto& reward : Options->Rewards) {
        if (!reward || reward->CurrencyType() == nullptr) {
            Engine::Log::Error("RemoteRewardsWindow: a gift without a currency is not shown");
            continue;
        }
        const auto money = moneyFactory_->Create(reward->CurrencyType()->Name(), reward->Currency().Amount());
        Currencies.Add(std::make_shared<Wallet::CurrencyViewModel>(money));
    }
}

void RemoteRewardsWindow::BeforeClosing() {
    // Closing without options or without a callback is allowed and does nothing.
    if (!Options || !Options->ClosingCallback) return;
    Engine::Guarded(sceneObject().name(), "ClosingCallback", Options->ClosingCallback);
}

// Rebuilds the whole text on each change; the separator goes before every line but the first, so
// two gifts give one line break and none at the end.
void RemoteRewardsWindow::ShowCurrencies() {
    if (!currenciesText) return;
    std::string lines;
    for (const auto& model : Currencies) {
        if (!lines.empty()) lines += '\n';
        lines += model->FullString.Get();
    }
    currenciesText->SetText(std::move(lines));
}

}  // namespace Brisendo::Rewards
