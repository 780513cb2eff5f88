/*
 * Checks how ParticlesCountFor turns an amount into a whole particle count. One table holds the
 * rules and their edges, and one loop runs each row and compares the result.
 */
#include <Brisendo.Rewards/ParticlesCountType.h>
#include <gtest/gtest.h>

#include <limits>

namespace {

using Brisendo::Rewards::ParticlesCountFor;
using Brisendo::Rewards::ParticlesCountType;

struct CountCase {
    ParticlesCountType type;
    double amount;
    std::int32_t expected;
};

TEST(ParticlesCount, FollowsTheAmountByEachRule) {
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    // Passed as the third argument on each call. Types 9 and -1 expect it back, and no other row
    // expects 3.
    constexpr std::int32_t kUnchanged = 3;
    // Fractions are cut, not rounded: 9.7 / 2 = 4.85 gives 4. Halving 1 gives 0.5 yet expects 1,
    // so that rule does not drop a positive amount to zero.
    const CountCase cases[] = {
        {ParticlesCountType::OneToOne, 7.9, 7},
        {ParticlesCountType::OneToOne, 0.5, 0},
        {ParticlesCountType::OneToOne, 1e300, std::numeric_limits<std::int32_t>::max()},
        {ParticlesCountType::OneToOne, kNaN, 0},
        {ParticlesCountType::Logarithmic, 1, 1},
        {ParticlesCountType::Logarithmic, 100, 17},  // log base 1.3 of 100 is 17.55
        {ParticlesCountType::Logarithmic, 0, 1},
        {ParticlesCountType::Pow, 1000, 13},  // 1000^0.3 = 7.94, times 1.7 is 13.5
        {ParticlesCountType::Pow, 1, 1},
        {ParticlesCountType::Pow, 0, 0},
        {ParticlesCountType::Pow, -8, 0},
        {ParticlesCountType::DivideByTwo, 1, 1},
        {ParticlesCountType::DivideByTwo, 9.7, 4},
        {ParticlesCountType::ConstantTen, 1, 5},
        {ParticlesCountType::ConstantTen, 1000, 5},
        {static_cast<ParticlesCountType>(9), 100, kUnchanged},
        {static_cast<ParticlesCountType>(-1), 100, kUnchanged},
    };
    for (const CountCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << static_cast<int>(c.type) << ", amount " << c.amount);
        EXPECT_EQ(ParticlesCountFor(c.type, c.amount, kUnchanged), c.expected);
    }
}

}  // namespace
