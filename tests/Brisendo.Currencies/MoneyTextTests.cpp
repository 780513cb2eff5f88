/*
 * Checks how money and amounts are turned into text for the screen. A table drives
 * MoneyVmExtensions, which puts an inline sprite tag in front of a shortened amount, and a
 * separate test fetches the two amount adapters by name and compares a short form with a plain
 * whole number.
 */
#include <Binding/ValueAdapters.h>
#include <Brisendo.Currencies/AmountAdapters.h>
#include <Brisendo.Currencies/Coins.h>
#include <Brisendo.Currencies/MoneyVmExtensions.h>
#include <Brisendo.Currencies/UnknownCurrency.h>
#include <gtest/gtest.h>

#include <any>
#include <stdexcept>
#include <string>

namespace Brisendo::Currencies {
namespace {

struct MoneyTextCase {
    const char* what;
    Money money;
    bool lineBreak;
    std::string icon;
    std::string text;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const MoneyTextCase& c, std::ostream* os) { *os << c.what; }

class MoneyTextTest : public testing::TestWithParam<MoneyTextCase> {};

TEST_P(MoneyTextTest, TheInlineIconAndTheShortAmount) {
    EXPECT_EQ(MoneyVmExtensions::EncodedIcon(GetParam().money), GetParam().icon);
    EXPECT_EQ(MoneyVmExtensions::AsText(GetParam().money, GetParam().lineBreak), GetParam().text);
}

// Money without a currency gets the same sprite as UnknownCurrency, and 12.7 shows as 12: cut, not
// rounded.
INSTANTIATE_TEST_SUITE_P(
    Table, MoneyTextTest,
    testing::Values(MoneyTextCase{"coins with a line feed", Money(Coins::Instance(), 1500.0), true,
                                  "<sprite=1>", "<sprite=1>\n1.50k"},
                    MoneyTextCase{"coins on one line", Money(Coins::Instance(), 12.7), false, "<sprite=1>",
                                  "<sprite=1>12"},
                    MoneyTextCase{"another currency", Money(UnknownCurrency::Instance(), 2000000.0), false,
                                  "<sprite=4>", "<sprite=4>2.00M"},
                    MoneyTextCase{"no currency at all", Money(), true, "<sprite=4>", "<sprite=4>\n0"}));

TEST(AmountAdapters, BothAreFoundByTheirNamesAndRenderTheirForms) {
    Binding::ValueAdapters adapters;
    RegisterAmountAdapters(adapters);
    const auto shown = [&](const char* name, double value) {
        return std::any_cast<std::string>(adapters.Get<Amount, std::string>(name).Convert(Amount(value)));
    };
    // 1234.5 / 1000 = 1.2345, shown with two decimals as 1.23k.
    EXPECT_EQ(shown("AmountToStringAdapter", 1234.5), "1.23k");
    EXPECT_EQ(shown("AmountToBigNumberAdapter", 1234.5), "1234");
    // 5e9 does not fit a 32-bit int, so the result stops at the largest one.
    EXPECT_EQ(shown("AmountToBigNumberAdapter", 5e9), "2147483647");
    EXPECT_THROW(RegisterAmountAdapters(adapters), std::invalid_argument) << "each name is registered once";
}

}  // namespace
}  // namespace Brisendo::Currencies
