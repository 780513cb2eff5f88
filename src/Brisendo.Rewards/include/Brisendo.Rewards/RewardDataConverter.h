#pragma once

#include <Brisendo.Rewards/IRewardDataConverter.h>
#include <Inject/TypeName.h>

#include <memory>
#include <stdexcept>
#include <type_traits>
#include <typeinfo>

namespace Brisendo::Rewards {

// Base of a converter between one reward class and one data class: it accepts exactly those
// (or classes derived from them) and leaves the typed conversions to the subclass.
template <class TReward, class TRewardData>
class RewardDataConverter : public IRewardDataConverter {
    static_assert(std::is_base_of_v<Reward, TReward>, "TReward must be a Reward");
    static_assert(std::is_base_of_v<RewardData, TRewardData>, "TRewardData must be a RewardData");

public:
    bool CanConvertData(const Reward& reward) const final {
        return dynamic_cast<const TReward*>(&reward) != nullptr;
    }
    bool CanConvertObject(const RewardData& data) const final {
        return dynamic_cast<const TRewardData*>(&data) != nullptr;
    }

    // A reward or record of another class is an std::invalid_argument.
    std::shared_ptr<RewardData> CreateData(const Reward& reward) const final {
        const auto* typed = dynamic_cast<const TReward*>(&reward);
        if (typed == nullptr)
            throw std::invalid_argument(Inject::TypeName(typeid(reward)) + " is not a " +
                                        Inject::TypeName<TReward>());
        return CreateData(*typed);
    }
    std::shared_ptr<Reward> CreateObject(const RewardData& data) const final {
        const auto* typed = dynamic_cast<const TRewardData*>(&data);
        if (typed == nullptr)
            throw std::invalid_argument(Inject::TypeName(typeid(data)) + " is not a " +
                                        Inject::TypeName<TRewardData>());
        return CreateObject(*typed);
    }

protected:
    virtual std::shared_ptr<RewardData> CreateData(const TReward& reward) const = 0;
    virtual std::shared_ptr<Reward> CreateObject(const TRewardData& data) const = 0;
};

}  // namespace Brisendo::Rewards
