#pragma once

#include <Brisendo.Currencies/Amount.h>
#include <Brisendo.Currencies/IHasPrice.h>
#include <Brisendo.Wallet/IWallet.h>
#include <Engine/Component.h>
#include <Engine/Object.h>
#include <Engine/Ui/Color.h>
#include <Inject/View.h>

#include <memory>
#include <optional>

namespace Engine {
class Animation;
class Text;
}  // namespace Engine

namespace Brisendo::Wallet {

// A price label beside something that can be bought (a component of the same object that is an
// IHasPrice, found when the view starts): every frame it reads "<amount>$", green while the wallet
// can pay it and red while it cannot, and an optional animation plays only while it can. The text
// is rebuilt only when the price changes, so a steady frame allocates nothing.
class PriceIndicator : public Inject::View {
public:
    static inline const Engine::Color kAffordable = Engine::Colors::green;
    static inline const Engine::Color kUnaffordable = Engine::Colors::red;

    // Set in the scene; the animation may be left unset.
    Engine::Ref<Engine::Text> text;
    Engine::Ref<Engine::Animation> animateWhenCanBuy;

    // Injected: IWallet.
    void InjectFrom(Inject::InjectionBinder& binder) override;
    // An object without a priced component is an std::logic_error: the label would show nothing true.
    void Start() override;
    void Update() override;

private:
    std::shared_ptr<IWallet> wallet_;
    // The priced component, held as a component so that it tests false once it is gone.
    Engine::Ref<Engine::Component> priceComponent_;
    std::optional<Currencies::Amount> shownPrice_;
};

}  // namespace Brisendo::Wallet
