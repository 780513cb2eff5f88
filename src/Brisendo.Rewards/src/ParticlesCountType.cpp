#include <Brisendo.Rewards/ParticlesCountType.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace Brisendo::Rewards {
namespace {

// Truncation toward zero that a NaN, a negative or a huge amount cannot turn into undefined
// behaviour: the count lies in [0, the largest 32-bit int].
std::int32_t Truncated(double value) {
    if (!(value > 0.0)) return 0;
    constexpr double kLargest = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(std::min(std::trunc(value), kLargest));
}

}  // namespace

std::int32_t ParticlesCountFor(ParticlesCountType type, Currencies::Amount amount,
                               std::int32_t currentCount) {
    const double a = amount.Value();
    switch (type) {
        case ParticlesCountType::OneToOne:
            return Truncated(a);
        case ParticlesCountType::Logarithmic:
            return std::max(Truncated(std::log(a) / std::log(1.3)), 1);
        case ParticlesCountType::Pow:
            return Truncated(std::pow(a, 0.3) * 1.7);
        case ParticlesCountType::DivideByTwo:
            return std::max(Truncated(a) / 2, 1);
        case ParticlesCountType::ConstantTen:
            return 5;
    }
    return currentCount;
}

}  // namespace Brisendo::Rewards
