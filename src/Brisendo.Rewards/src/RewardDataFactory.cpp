/*
 * Converts between rewards and their data by asking a list of converters in turn; the first that
 * accepts the input does the work. The list starts with one converter per registered class, and
 * RegisterConverter appends more at run time. Both directions run inside Converting, so a missing
 * converter and a failing one are logged alike.
 */
#include <Brisendo.Rewards/RewardDataFactory.h>
#include <Engine/Log.h>

#include <stdexcept>
#include <typeinfo>

#include <Inject/TypeName.h>

namespace Brisendo::Rewards {
namespace {

// Runs a conversion; a failure (no converter included) is logged with the input's class and raised again.
template <class Input, class Convert>
auto Converting(const Input& input, Convert convert) {
    try {
        return convert();
    } catch (const std::exception& error) {
        Engine::Log::Error("Can't find converter for " + Inject::ShortTypeName(typeid(input)) +
                           ", more information: '" + error.what() + "'");
        // A bare throw keeps the exception's original type for the caller.
        throw;
    }
}

}  // namespace

// Enumerate sorts by class name, so that name decides which converter wins when two accept the
// same input.
RewardDataFactory::RewardDataFactory(const RewardDataConverterClasses& registered) {
    for (const auto* registration : registered.Enumerate()) converters.push_back(registration->create());
}

void RewardDataFactory::RegisterConverter(std::shared_ptr<IRewardDataConverter> converter) {
    if (!converter) throw std::invalid_argument("There is no converter to register");
    // Appended last, so it is asked only about inputs that the earlier converters refuse.
    converters.push_back(std::move(converter));
}

std::shared_ptr<Reward> RewardDataFactory::CreateReward(const RewardData& data) {
    return Converting(data, [&] {
        for (const auto& converter : converters) {
            if (converter->CanConvertObject(data)) return converter->CreateObject(data);
        }
        throw std::runtime_error("No reward data converter accepts " + Inject::ShortTypeName(typeid(data)));
    });
}

std::shared_ptr<RewardData> RewardDataFactory::CreateData(const Reward& reward) {
    return Converting(reward, [&] {
        for (const auto& converter : converters) {
            if (converter->CanConvertData(reward)) return converter->CreateData(reward);
        }
        throw std::runtime_error("No reward data converter accepts " + Inject::ShortTypeName(typeid(reward)));
    });
}

}  // namespace Brisendo::Rewards
