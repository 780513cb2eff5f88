/*
 * Gives money by adding it to the injected wallet, so injection must come before giving.
 */
#include <Brisendo.Rewards/CurrencyReward.h>

#include <Engine/Guard.h>

#include <stdexcept>

namespace Brisendo::Rewards {

CurrencyReward::CurrencyReward(Currencies::Money currency, std::string info, bool forceSave)
    : currency_(currency), info_(std::move(info)), forceSave_(forceSave) {
    SetAmount(currency_.Amount());
}

void CurrencyReward::InjectFrom(Inject::InjectionBinder& binder) {
    // The base fetches SaveRequested, which GiveInternal dispatches when forceSave_ is set.
    Reward::InjectFrom(binder);
    Wallet = binder.GetInstance<Wallet::IWallet>();
}

void CurrencyReward::GiveInternal() {
    if (!Wallet) throw std::logic_error("The currency reward has not been injected: it has no wallet");
    Wallet->Add(currency_, info_);
    // Guarded because the money is already in the wallet: a failing save must not make the giving
    // fail.
    if (forceSave_) Engine::Guarded("CurrencyReward", "SaveRequested", [&] { SaveRequested->Dispatch(); });
}

}  // namespace Brisendo::Rewards
