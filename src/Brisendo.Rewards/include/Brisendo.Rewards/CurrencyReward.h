#pragma once

#include <Brisendo.Currencies/Money.h>
#include <Brisendo.Rewards/Reward.h>
#include <Brisendo.Wallet/IWallet.h>

#include <memory>
#include <string>

namespace Brisendo::Rewards {

// Money added to the wallet, with the transaction text the wallet records ("Floor_12",
// "Level_complete_multiplier_3").
class CurrencyReward : public Reward {
public:
    // forceSave: ask for one more save right after the money is added.
    CurrencyReward(Currencies::Money currency, std::string info, bool forceSave = false);

    std::shared_ptr<Wallet::IWallet> Wallet;

    void InjectFrom(Inject::InjectionBinder& binder) override;

    const Currencies::Money& Currency() const { return currency_; }
    const Currencies::ICurrencyType* CurrencyType() const { return currency_.Type(); }
    const std::string& Info() const { return info_; }

    RewardType Type() const override { return RewardType::Currency; }
    std::string Icon() const override { return {}; }
    std::int32_t Particles() const override { return 1; }

protected:
    void GiveInternal() override;

private:
    Currencies::Money currency_;
    std::string info_;
    bool forceSave_;
};

}  // namespace Brisendo::Rewards
