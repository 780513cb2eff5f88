/*
 * Collects converter registrations and hands them out sorted by class name. The returned pointers
 * refer to the stored registrations and own nothing.
 */
#include <Brisendo.Rewards/RegisterRewardDataConverter.h>

#include <algorithm>

namespace Brisendo::Rewards {

void RewardDataConverterClasses::Add(Registration registration) {
    registrations_.push_back(std::move(registration));
}

std::vector<const RewardDataConverterClasses::Registration*> RewardDataConverterClasses::Enumerate() const {
    std::vector<const Registration*> result;
    result.reserve(registrations_.size());
    for (const auto& registration : registrations_) result.push_back(&registration);
    // Sorting makes the result independent of registration order; equal class names keep the order
    // in which they were added.
    std::stable_sort(result.begin(), result.end(), [](const Registration* a, const Registration* b) {
        return a->className < b->className;
    });
    return result;
}

}  // namespace Brisendo::Rewards
