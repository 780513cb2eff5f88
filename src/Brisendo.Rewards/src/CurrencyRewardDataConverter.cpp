/*
 * Turns a currency reward into a record of its currency, amount and info, and rebuilds it through
 * the shared currency factory, which must be set by then.
 */
#include <Brisendo.Currencies/MoneyExt.h>
#include <Brisendo.Rewards/CurrencyRewardDataConverter.h>

#include <stdexcept>

namespace Brisendo::Rewards {

std::shared_ptr<RewardData> CurrencyRewardDataConverter::CreateData(const CurrencyReward& reward) const {
    // Checked first because the next line dereferences the currency.
    if (reward.CurrencyType() == nullptr) throw std::invalid_argument("The currency reward has no currency");
    return std::make_shared<CurrencyRewardData>(*reward.CurrencyType(), reward.Currency().Amount(),
                                                reward.Info());
}

std::shared_ptr<Reward> CurrencyRewardDataConverter::CreateObject(const CurrencyRewardData& data) const {
    const auto& factory = Currencies::MoneyExt::Factory;
    if (!factory)
        throw std::logic_error("There is no currency registry to find " + data.currencyType() + " in");
    // The record carries no forceSave, so a reward that had it true comes back with false.
    return std::make_shared<CurrencyReward>(factory->Create(data.currencyType(), data.currencyAmount()),
                                            data.SpendingInfo(), false);
}

}  // namespace Brisendo::Rewards
