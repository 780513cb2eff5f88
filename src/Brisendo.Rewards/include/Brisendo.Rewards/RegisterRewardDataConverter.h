#pragma once

#include <Brisendo.Rewards/IRewardDataConverter.h>

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace Brisendo::Rewards {

// The start-up registry of converter classes that every reward data factory creates by itself. A
// class registers with JETFALL_REGISTER_REWARD_DATA_CONVERTER in a source file of its library; a
// converter whose constructor is not public befriends this class.
class RewardDataConverterClasses {
public:
    struct Registration {
        std::string className;
        std::function<std::shared_ptr<IRewardDataConverter>()> create;
    };

    static RewardDataConverterClasses& Global();

    template <class T>
    bool Register(std::string className) {
        static_assert(std::is_base_of_v<IRewardDataConverter, T>,
                      "a registered converter must implement IRewardDataConverter");
        static_assert(!std::is_abstract_v<T>, "a registered converter must not be abstract");
        Add(Registration{std::move(className),
                         [] { return std::shared_ptr<IRewardDataConverter>(new T()); }});
        return true;
    }
    void Add(Registration registration);

    // By class name, so that the order does not depend on the order of static initialisation.
    std::vector<const Registration*> Enumerate() const;

private:
    std::vector<Registration> registrations_;
};

}  // namespace Brisendo::Rewards

// Marks a converter class so that reward data factories create and use one of it.
#define JETFALL_REGISTER_REWARD_DATA_CONVERTER(ConverterClass)         \
    static const bool jetfall_reward_data_converter_##ConverterClass = \
        ::Brisendo::Rewards::RewardDataConverterClasses::Global().Register<ConverterClass>(#ConverterClass)
