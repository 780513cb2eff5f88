/*
 * Describes a currency reward in plain values, a name, a number and a text, so the record does not
 * depend on the lifetime of the currency type it was made from.
 */
#pragma once

#include <Brisendo.Currencies/Amount.h>
#include <Brisendo.Currencies/ICurrencyType.h>
#include <Brisendo.Rewards/RewardData.h>

#include <string>

namespace Brisendo::Rewards {

// A currency reward as data: the currency by name, the amount and the transaction text.
class CurrencyRewardData : public RewardData {
public:
    // The currency type is needed only during construction, to read its name.
    CurrencyRewardData(const Currencies::ICurrencyType& currencyType, Currencies::Amount currencyAmount,
                       std::string spendingInfo)
        : currencyType_(currencyType.Name()),
          currencyAmount_(currencyAmount.Value()),
          spendingInfo_(std::move(spendingInfo)) {}

    const std::string& currencyType() const { return currencyType_; }
    double currencyAmount() const { return currencyAmount_; }
    const std::string& SpendingInfo() const { return spendingInfo_; }

private:
    std::string currencyType_;
    double currencyAmount_;
    std::string spendingInfo_;
};

}  // namespace Brisendo::Rewards
