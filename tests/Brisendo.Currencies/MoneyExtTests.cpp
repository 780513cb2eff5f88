/*
 * Checks the MoneyExt helpers, which build Money through one factory pointer shared by the whole
 * program. A test installs a factory with Coins registered, or clears the pointer, and then calls
 * the helpers by class or by instance. The fixture saves and restores the pointer around each
 * test, so what one test installs does not reach the next.
 */
#include <Brisendo.Currencies/Coins.h>
#include <Brisendo.Currencies/CurrencyErrors.h>
#include <Brisendo.Currencies/MoneyExt.h>
#include <Brisendo.Currencies/UnknownCurrency.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <utility>

namespace Brisendo::Currencies {
namespace {

using testing::Throws;
using testing::ThrowsMessage;

// Puts the program-wide factory back after each test.
class MoneyExtTest : public testing::Test {
protected:
    MoneyExtTest() : previous_(MoneyExt::Factory) {}
    ~MoneyExtTest() override { MoneyExt::Factory = std::move(previous_); }

private:
    std::shared_ptr<MoneyFactory> previous_;
};

TEST_F(MoneyExtTest, MakesMoneyThroughTheProgramWideFactory) {
    auto factory = std::make_shared<MoneyFactory>();
    factory->Register<Coins>();
    MoneyExt::Factory = factory;

    const Money five = MoneyExt::Of<Coins>(5);
    EXPECT_EQ(five.Type(), &Coins::Instance());
    EXPECT_EQ(five.Amount().Value(), 5.0);

    const Money fraction = MoneyExt::Of<Coins>(Amount(0.25));
    EXPECT_EQ(fraction.Amount().Value(), 0.25);

    const Money byInstance = MoneyExt::Of(Amount(7), Coins::Instance());
    EXPECT_EQ(byInstance.Type(), &Coins::Instance());
    EXPECT_EQ(byInstance.Amount().Value(), 7.0);
}

TEST_F(MoneyExtTest, ForwardsTheFactorysErrors) {
    auto factory = std::make_shared<MoneyFactory>();
    factory->Register<Coins>();
    MoneyExt::Factory = factory;

    EXPECT_THAT([] { (void)MoneyExt::Of<UnknownCurrency>(1); }, Throws<KeyNotFoundError>());
    // Same class as the registered currency but another address, and the factory goes by identity,
    // so this object is refused.
    const Coins separate;
    EXPECT_THAT([&] { (void)MoneyExt::Of(Amount(1), separate); }, Throws<std::runtime_error>());
}

TEST_F(MoneyExtTest, WithoutAFactoryIsAClearError) {
    // Clearing the pointer is undone by the fixture, which still holds its own copy of the old
    // one.
    MoneyExt::Factory.reset();
    EXPECT_THAT([] { (void)MoneyExt::Of<Coins>(1); },
                ThrowsMessage<std::logic_error>(testing::HasSubstr("MoneyExt.Factory")));
    EXPECT_THAT([] { (void)MoneyExt::Of(Amount(1), Coins::Instance()); }, Throws<std::logic_error>());
}

}  // namespace
}  // namespace Brisendo::Currencies
