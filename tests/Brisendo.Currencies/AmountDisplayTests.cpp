#include <Brisendo.Currencies/Amount.h>
#include <Brisendo.Currencies/AmountToBigNumberAdapter.h>
#include <Brisendo.Currencies/AmountToStringAdapter.h>
#include <gtest/gtest.h>

#include <limits>
#include <locale>
#include <string>

namespace Brisendo::Currencies {
namespace {

struct DisplayCase {
    double value;
    std::string expected;
};

void PrintTo(const DisplayCase& c, std::ostream* os) { *os << c.value << " -> " << c.expected; }

class AmountDisplayTest : public testing::TestWithParam<DisplayCase> {};

TEST_P(AmountDisplayTest, ShowsShortForm) {
    EXPECT_EQ(Amount(GetParam().value).ToString(), GetParam().expected);
}

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

INSTANTIATE_TEST_SUITE_P(BelowAThousand, AmountDisplayTest,
                         testing::Values(DisplayCase{0, "0"}, DisplayCase{-0.0, "0"},
                                         DisplayCase{999.9, "999"}, DisplayCase{999.5, "999"},
                                         DisplayCase{12.7, "12"}, DisplayCase{-5000, "-5000"},
                                         DisplayCase{-12.7, "-12"}, DisplayCase{-5e9, "-2147483648"},
                                         DisplayCase{-kInf, "-2147483648"}, DisplayCase{kNaN, "0"}));

INSTANTIATE_TEST_SUITE_P(
    Suffixed, AmountDisplayTest,
    testing::Values(DisplayCase{1000, "1.00k"}, DisplayCase{1234.5, "1.23k"},
                    // 1.125 and 112.5 are exact, so the half really goes to the even hundredth.
                    DisplayCase{1125, "1.12k"}, DisplayCase{1375, "1.38k"},
                    // 998.5 rounds to 998 and stays; 999.5 rounds to 1000 and moves on.
                    DisplayCase{998500, "998.50k"}, DisplayCase{999500, "1.00M"},
                    // 999.499 rounds to 999, stays in k, and only then reaches 999.50.
                    DisplayCase{999499, "999.50k"}, DisplayCase{999999, "1.00M"}, DisplayCase{4.5e6, "4.50M"},
                    DisplayCase{123456789, "123.46M"}, DisplayCase{2147483648.0, "2.15B"},
                    DisplayCase{7e12, "7.00T"}, DisplayCase{1e15, "1.00P"}, DisplayCase{1e18, "1.00E"},
                    DisplayCase{1e21, "1.00Z"}, DisplayCase{1e24, "1.00Y"}, DisplayCase{1e27, "1.00Aa"},
                    DisplayCase{3e39, "3.00Ee"}, DisplayCase{3e42, "3.00Ff"},
                    DisplayCase{1.5e47, "150.00Gg"}));

// Hundredths are the nearest of a × 100, not a cut (1.239 would read 1.23), and not a straight
// two-decimal print of a, which rounds the binary value: 1.055 is stored just below 1.055 (prints
// 1.05) while 1.055 × 100 rounds to 105.5 (1.06); 1.145 goes the other way.
INSTANTIATE_TEST_SUITE_P(Hundredths, AmountDisplayTest,
                         testing::Values(DisplayCase{1239, "1.24k"}, DisplayCase{1055, "1.06k"},
                                         DisplayCase{1145, "1.14k"}, DisplayCase{1295, "1.30k"}));

// The value is divided by 1000 once per step, each step rounding on its own: one division by
// 1000^6 would show both of these as 576.56E.
INSTANTIATE_TEST_SUITE_P(StepByStep, AmountDisplayTest,
                         testing::Values(DisplayCase{576555e15, "576.55E"}, DisplayCase{576565e15, "576.57E"}));

INSTANTIATE_TEST_SUITE_P(BeyondTheLastSuffix, AmountDisplayTest,
                         testing::Values(DisplayCase{1e48, "Infinity"}, DisplayCase{9.9999e47, "Infinity"},
                                         DisplayCase{1e300, "Infinity"},
                                         DisplayCase{std::numeric_limits<double>::max(), "Infinity"},
                                         DisplayCase{kInf, "Infinity"}));

TEST(AmountAdapters, ConvertToShortFormAndToWholeNumber) {
    EXPECT_EQ(AmountToStringAdapter{}.Convert(Amount(1234.5)), "1.23k");
    EXPECT_EQ(AmountToStringAdapter{}.Convert(Amount(12.7)), "12");
    EXPECT_EQ(AmountToBigNumberAdapter{}.Convert(Amount(1234567.8)), "1234567");
    EXPECT_EQ(AmountToBigNumberAdapter{}.Convert(Amount(-2.9)), "-2");
    EXPECT_EQ(AmountToBigNumberAdapter{}.Convert(Amount(5e9)), "2147483647");
    EXPECT_EQ(AmountToBigNumberAdapter{}.Convert(Amount(kNaN)), "0");
}

class CommaDecimalPoint : public std::numpunct<char> {
protected:
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
};

// Installs a global locale for the duration of a test and always puts the old one back.
class ScopedGlobalLocale {
public:
    explicit ScopedGlobalLocale(const std::locale& locale) : previous_(std::locale::global(locale)) {}
    ~ScopedGlobalLocale() { std::locale::global(previous_); }
    ScopedGlobalLocale(const ScopedGlobalLocale&) = delete;
    ScopedGlobalLocale& operator=(const ScopedGlobalLocale&) = delete;

private:
    std::locale previous_;
};

TEST(AmountDisplayLocale, UsesTheGlobalLocalesDecimalPointWithoutGrouping) {
    {
        ScopedGlobalLocale comma(std::locale(std::locale::classic(), new CommaDecimalPoint));
        EXPECT_EQ(Amount(1234.5).ToString(), "1,23k");
        EXPECT_EQ(Amount(998500).ToString(), "998,50k");
        EXPECT_EQ(Amount(1.5e47).ToString(), "150,00Gg");
        EXPECT_EQ(Amount(999999999).ToString(), "1,00B");
        // Whole numbers below a thousand have no decimals and are never grouped.
        EXPECT_EQ(Amount(999.9).ToString(), "999");
        EXPECT_EQ(Amount(-5000).ToString(), "-5000");
    }
    EXPECT_EQ(Amount(1234.5).ToString(), "1.23k");
}

}  // namespace
}  // namespace Brisendo::Currencies
