#pragma once

#include <Brisendo.Currencies/Amount.h>
#include <Brisendo.Currencies/MoneyFactory.h>
#include <Brisendo.Wallet/IWallet.h>
#include <Engine/Object.h>
#include <Inject/View.h>

#include <memory>
#include <string>

namespace Engine {
class Image;
class Text;
}  // namespace Engine

namespace Brisendo::Wallet {

// A tester's control for one currency: an amount to add (kept across runs under
// "currency_debug_" + the currency's name, 100 at first) that the buttons multiply or divide by ten,
// add to the wallet ("debug_add"), or the whole balance spent ("debug_reset").
class CurrencyDebugPanel : public Inject::View {
public:
    static constexpr float kFirstAmount = 100.f;

    // Set in the scene.
    std::string currencyName = "Coins";
    Engine::Ref<Engine::Image> icon;
    Engine::Ref<Engine::Text> amountText;

    // Injected: IWallet, MoneyFactory.
    void InjectFrom(Inject::InjectionBinder& binder) override;
    void Start() override;

    // Bound to the buttons. A currencyName that no currency bears is the registry's error here.
    void Reset();
    void AddCurrent();
    void IncreaseAmount();
    void DecreaseAmount();

    Currencies::Amount currentAmount() const { return currentAmount_; }
    std::string StoreKey() const { return "currency_debug_" + currencyName; }

private:
    void Refresh();
    const Currencies::ICurrencyType& Currency() const;

    std::shared_ptr<IWallet> wallet_;
    std::shared_ptr<Currencies::MoneyFactory> moneyFactory_;
    Currencies::Amount currentAmount_{static_cast<double>(kFirstAmount)};
};

}  // namespace Brisendo::Wallet
