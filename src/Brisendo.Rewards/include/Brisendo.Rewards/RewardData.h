#pragma once

namespace Brisendo::Rewards {

// A reward as a plain data record, for rewards described outside the code. Converters turn records
// into rewards and back (IRewardDataFactory).
class RewardData {
public:
    virtual ~RewardData() = default;

protected:
    RewardData() = default;
};

}  // namespace Brisendo::Rewards
