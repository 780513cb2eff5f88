/*
 * Pins down how Amount behaves as a number: its conversions, arithmetic, equality, hashing and
 * ordering. Arithmetic follows plain double rules, but comparison does not: NaN equals itself and
 * sorts below everything else, which makes Amount usable in sorted and hashed containers.
 * Comparison with a std::any depends on the type stored in it, while a bare number is first
 * converted to an Amount.
 */
#include <Brisendo.Currencies/Amount.h>
#include <Brisendo.Currencies/AmountExt.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <unordered_set>
#include <vector>

namespace Brisendo::Currencies {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

// The fraction is cut, not rounded, so 2.9 gives 2 and -0.5 gives 0. Values outside the 32-bit
// range stop at its nearest end, and NaN becomes 0. 2147483646.5 still fits and is cut normally,
// while 2147483648.0 is one past the maximum and saturates.
TEST(AmountToInt, TruncatesTowardZeroAndSaturates) {
    struct Case {
        double value;
        std::int32_t expected;
    };
    const Case cases[] = {
        {2.9, 2},
        {-2.9, -2},
        {-0.5, 0},
        {5e9, kMax},
        {-5e9, kMin},
        {2147483647.9, kMax},
        {2147483648.0, kMax},
        {-2147483648.9, kMin},
        {-2147483649.0, kMin},
        {2147483646.5, 2147483646},
        {-2147483647.5, -2147483647},
        {kInf, kMax},
        {-kInf, kMin},
        {kNaN, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AmountExt::ToInt(Amount(c.value)), c.expected) << "value " << c.value;
    }
}

TEST(AmountArithmetic, IsExactDoubleArithmeticAndStaysAnAmount) {
    const Amount a = 0.1;
    const Amount b = 0.2;
    // Compared without a tolerance: the result must be the very double that the plain expression
    // gives, rounding error included.
    EXPECT_EQ((a + b).Value(), 0.1 + 0.2);
    EXPECT_EQ((a - b).Value(), 0.1 - 0.2);
    EXPECT_EQ((a * 3.0).Value(), 0.1 * 3.0);
    EXPECT_EQ((a / 3.0).Value(), 0.1 / 3.0);
    EXPECT_EQ((Amount(7) / 2).Value(), 3.5);  // no integer division
    EXPECT_EQ((2.5 * Amount(4)).Value(), 10.0);
    EXPECT_EQ((Amount(1) + 1).Value(), 2.0);

    // Mixing in a plain number must not decay the result to double, whichever side the number is
    // on.
    static_assert(std::is_same_v<decltype(a + 1), Amount>);
    static_assert(std::is_same_v<decltype(1 + a), Amount>);
    static_assert(std::is_same_v<decltype(a * 2.0), Amount>);
    static_assert(std::is_same_v<decltype(a / 2.0f), Amount>);

    // 10 + 2.5 is 12.5, less 0.5 is 12, times 3 is 36, divided by 4 is 9; each step is exact in
    // binary.
    Amount sum = 10;
    sum += Amount(2.5);
    sum -= 0.5;
    sum *= 3;
    sum /= 4;
    EXPECT_EQ(sum.Value(), 9.0);
}

TEST(AmountConversion, IsExactBothWays) {
    // Written as a subtraction because 2147483648 does not fit a 32-bit int, so negating that
    // literal would not give an int.
    const Amount fromInt = std::int32_t{-2147483647 - 1};
    EXPECT_EQ(fromInt.Value(), -2147483648.0);
    const Amount fromDouble = 1e300;
    const double back = fromDouble;
    EXPECT_EQ(back, 1e300);
    EXPECT_EQ(Amount().Value(), 0.0);
}

// Departs from IEEE comparison, where NaN differs even from itself. Negating NaN here changes at
// most its sign bit, which must not affect equality.
TEST(AmountEquality, NaNEqualsNaNAndZerosAreEqual) {
    const Amount nan = kNaN;
    EXPECT_TRUE(nan == Amount(kNaN));
    EXPECT_FALSE(nan != Amount(kNaN));
    EXPECT_TRUE(nan.Equals(Amount(-kNaN)));
    EXPECT_FALSE(nan == Amount(0));
    EXPECT_TRUE(nan != Amount(0));
    EXPECT_TRUE(Amount(0.0) == Amount(-0.0));
    EXPECT_TRUE(Amount(3) == 3);
    EXPECT_TRUE(3.0 == Amount(3));
    EXPECT_FALSE(Amount(3) == 3.5);
}

// The stored type must be exactly Amount. An int or double 5 inside the std::any is not converted,
// and an empty one simply compares unequal.
TEST(AmountEquality, WithAnUntypedObjectOnlyMatchesAnAmount) {
    const Amount five = 5;
    EXPECT_TRUE(five.Equals(std::any(Amount(5))));
    EXPECT_TRUE(Amount(kNaN).Equals(std::any(Amount(kNaN))));
    EXPECT_FALSE(five.Equals(std::any(Amount(6))));
    EXPECT_FALSE(five.Equals(std::any(5)));
    EXPECT_FALSE(five.Equals(std::any(5.0)));
    EXPECT_FALSE(five.Equals(std::any()));
    EXPECT_FALSE(five.Equals(std::any(std::string("5"))));
}

TEST(AmountHash, EqualAmountsHashEqual) {
    // Sets the lowest bit of the pattern to get a NaN with different bits. A hash taken from the
    // raw bits would separate the two although they compare equal.
    const double otherNaN = std::bit_cast<double>(std::bit_cast<std::uint64_t>(kNaN) | 1u);
    ASSERT_TRUE(std::isnan(otherNaN));
    EXPECT_EQ(Amount(kNaN).GetHashCode(), Amount(otherNaN).GetHashCode());
    EXPECT_EQ(Amount(-kNaN).GetHashCode(), Amount(kNaN).GetHashCode());
    EXPECT_EQ(Amount(0.0).GetHashCode(), Amount(-0.0).GetHashCode());

    std::unordered_set<Amount> set{Amount(kNaN), Amount(otherNaN), Amount(0.0), Amount(-0.0), Amount(1.5)};
    // Five values collapse to three: one NaN, one zero and 1.5.
    EXPECT_EQ(set.size(), 3u);
    EXPECT_EQ(set.count(Amount(kNaN)), 1u);
}

// With IEEE rules every ordering test against NaN is false, which breaks the strict weak ordering
// that std::sort requires. Giving NaN a fixed place below negative infinity restores a total
// order.
TEST(AmountOrdering, NaNIsLowestAndEqualToItself) {
    const Amount nan = kNaN;
    EXPECT_EQ(nan.CompareTo(Amount(kNaN)), 0);
    EXPECT_EQ(nan.CompareTo(Amount(-kInf)), -1);
    EXPECT_EQ(Amount(-kInf).CompareTo(nan), 1);
    EXPECT_EQ(Amount(1).CompareTo(Amount(2)), -1);
    EXPECT_EQ(Amount(2).CompareTo(Amount(1)), 1);
    EXPECT_EQ(Amount(-0.0).CompareTo(Amount(0.0)), 0);

    EXPECT_TRUE(Amount(0) > nan);
    EXPECT_TRUE(Amount(-kInf) >= nan);
    EXPECT_TRUE(nan >= nan);
    EXPECT_FALSE(nan > nan);
    EXPECT_TRUE(nan < Amount(-1e308));
    EXPECT_TRUE(nan <= nan);
    EXPECT_TRUE(Amount(5) >= 5);
    EXPECT_FALSE(Amount(5) > 5);
    EXPECT_TRUE(4 < Amount(5));

    // Both NaNs must end up at the front, ahead of negative infinity.
    std::vector<Amount> values{3, kNaN, -kInf, 0, kNaN, -2, kInf};
    std::sort(values.begin(), values.end());
    ASSERT_EQ(values.size(), 7u);
    EXPECT_TRUE(std::isnan(values[0].Value()));
    EXPECT_TRUE(std::isnan(values[1].Value()));
    EXPECT_EQ(values[2].Value(), -kInf);
    EXPECT_EQ(values[3].Value(), -2.0);
    EXPECT_EQ(values[4].Value(), 0.0);
    EXPECT_EQ(values[5].Value(), 3.0);
    EXPECT_EQ(values[6].Value(), kInf);
}

// An empty std::any and a stored nullptr rank below every amount, NaN included. Any other stored
// type that is not Amount raises an error, unlike Equals, which just returns false.
TEST(AmountOrdering, CompareToAnUntypedObject) {
    const Amount five = 5;
    EXPECT_EQ(five.CompareTo(std::any()), 1);
    EXPECT_EQ(Amount(kNaN).CompareTo(std::any()), 1);
    EXPECT_EQ(five.CompareTo(std::any(nullptr)), 1);
    EXPECT_EQ(five.CompareTo(std::any(Amount(7))), -1);
    EXPECT_EQ(five.CompareTo(std::any(Amount(5))), 0);
    EXPECT_EQ(five.CompareTo(std::any(Amount(kNaN))), 1);

    for (const std::any& notAnAmount : {std::any(5), std::any(5.0), std::any(std::string("5"))}) {
        try {
            (void)five.CompareTo(notAnAmount);
            // Without this, a call that does not throw would pass unnoticed.
            ADD_FAILURE() << "expected std::invalid_argument for " << notAnAmount.type().name();
        } catch (const std::invalid_argument& error) {
            EXPECT_STREQ(error.what(), "Object must be of type Amount");
        }
    }
}

TEST(AmountOrdering, CompareToAPlainNumberComparesItsValue) {
    // A bare number is taken as an amount, not as an untyped object.
    EXPECT_EQ(Amount(5).CompareTo(4), 1);
    // The same 5.0 wrapped in a std::any would throw instead of comparing equal.
    EXPECT_EQ(Amount(5).CompareTo(5.0), 0);
    EXPECT_EQ(Amount(kNaN).CompareTo(0), -1);
}

}  // namespace
}  // namespace Brisendo::Currencies
