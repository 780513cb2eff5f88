/*
 * Shows a price on a label and signals whether the wallet can pay it. Start finds the component
 * that carries the price, and Update then asks the wallet on each call and adjusts the animation
 * and the label. The wallet must be injected before the first Update that finds a price.
 */
#include <Brisendo.Currencies/Money.h>
#include <Brisendo.Wallet/PriceIndicator.h>
#include <Engine/Animation/Animation.h>
#include <Engine/SceneObject.h>
#include <Engine/Ui/Text.h>
#include <Inject/InjectionBinder.h>

#include <stdexcept>

namespace Brisendo::Wallet {

void PriceIndicator::InjectFrom(Inject::InjectionBinder& binder) { wallet_ = binder.GetInstance<IWallet>(); }

void PriceIndicator::Start() {
    // The first component with a price wins; later ones are ignored.
    for (const auto& component : sceneObject().components()) {
        if (dynamic_cast<const Currencies::IHasPrice*>(component.get()) != nullptr) {
            priceComponent_ = Engine::Ref<Engine::Component>(component.get());
            return;
        }
    }
    throw std::logic_error("A price indicator needs a component with a price on its object");
}

void PriceIndicator::Update() {
    const auto* priced = dynamic_cast<const Currencies::IHasPrice*>(priceComponent_.Get());
    if (priced == nullptr) return;
    const Currencies::Money price = priced->Price();
    const bool canBuy = wallet_->CanSpend(price);

    if (Engine::Animation* animation = animateWhenCanBuy.Get()) {
        // Acting only on a change of state keeps a running animation from being rewound on every
        // update.
        if (canBuy && !animation->isPlaying()) {
            animation->Rewind();
            animation->Play();
        } else if (!canBuy && animation->isPlaying()) {
            animation->Stop();
            animation->Rewind();
        }
    }

    Engine::Text* label = text.Get();
    if (label == nullptr) return;
    label->SetColor(canBuy ? kAffordable : kUnaffordable);
    // The amount is recorded only once a label exists, so a label that appears later still gets
    // its text.
    if (!shownPrice_ || !(*shownPrice_ == price.Amount())) {
        shownPrice_ = price.Amount();
        label->SetText(price.Amount().ToString() + "$");
    }
}

}  // namespace Brisendo::Wallet
