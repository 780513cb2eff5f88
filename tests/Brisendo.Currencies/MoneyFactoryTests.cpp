/*
 * Checks how MoneyFactory registers currency classes and turns an amount plus a class, a name or
 * an instance into Money. Identity runs through all of it: a currency class has one shared
 * instance, Money points to it, and the factory refuses other objects of the same class. The
 * fixture starts with Coins registered; tests add classes or provoke failures and often compare
 * whole messages, so the wording and the order of the listed names are part of the contract. The
 * last tests look at a factory with nothing registered and at Money as a plain value.
 */
#include <Brisendo.Currencies/Coins.h>
#include <Brisendo.Currencies/CurrencyErrors.h>
#include <Brisendo.Currencies/CurrencyType.h>
#include <Brisendo.Currencies/MoneyFactory.h>
#include <Brisendo.Currencies/UnknownCurrency.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace Brisendo::Currencies {
namespace {

using testing::HasSubstr;
using testing::StrEq;
using testing::Throws;
using testing::ThrowsMessage;

// A second currency class that claims the name of an existing one.
class CounterfeitCoins final : public CurrencyType<CounterfeitCoins> {
public:
    // Coins already uses this name, so registering this class in the fixture's factory collides on
    // the name although the class is new.
    std::string Name() const override { return "Coins"; }
};

class Gems final : public CurrencyType<Gems> {
public:
    std::string Name() const override { return "Gems"; }
};

// Fits the fixture's starting state only; a test that registers more currencies needs its own
// expected text.
constexpr const char* kOnlyCoinsNotFound =
    "No such currency found. Try these: \"Coins\", or add new currency using Register method.";
constexpr const char* kNotSingleInstance =
    "You should only use the reference to ICurrencyType provided by SingleInstance property.";

class MoneyFactoryTest : public testing::Test {
protected:
    MoneyFactoryTest() { factory.Register<Coins>(); }

    MoneyFactory factory;
};

TEST(CurrencyInstance, IsOneObjectPerClassWhoeverAsks) {
    const Coins& instance = Coins::Instance();
    EXPECT_EQ(&Coins::Instance(), &instance);

    // Coins can be constructed freely, so a second object can exist beside the shared one; its
    // SingleInstance() still leads back to the shared one.
    const Coins separate;
    EXPECT_NE(&separate, &instance);
    EXPECT_EQ(&separate.SingleInstance(), &instance);
    EXPECT_EQ(&instance.SingleInstance(), &instance);

    const ICurrencyTypeOf<Coins>& asInterface = separate;
    EXPECT_EQ(&asInterface.SingleInstance(), &instance);

    // Pointers to two different currency classes do not compare directly, hence the casts.
    EXPECT_NE(static_cast<const void*>(&UnknownCurrency::Instance()), static_cast<const void*>(&instance));
}

TEST(CurrencyInstance, Names) {
    EXPECT_EQ(Coins::Instance().Name(), "Coins");
    EXPECT_EQ(UnknownCurrency::Instance().Name(), "Unknown");
    const ICurrencyType& currency = Coins::Instance();
    EXPECT_EQ(currency.Name(), "Coins");
}

TEST_F(MoneyFactoryTest, CreatesMoneyOfTheSingleInstance) {
    const Money byClass = factory.Create<Coins>(Amount(2.5));
    EXPECT_EQ(byClass.Type(), &Coins::Instance());
    EXPECT_EQ(byClass.Amount(), Amount(2.5));

    // The largest 32-bit int; a double holds it exactly, so the comparison needs no tolerance.
    const Money fromWholeNumber = factory.Create<Coins>(2147483647);
    EXPECT_EQ(fromWholeNumber.Amount().Value(), 2147483647.0);

    const Money byName = factory.Create("Coins", 12.75);
    EXPECT_EQ(byName.Type(), &Coins::Instance());
    EXPECT_EQ(byName.Amount().Value(), 12.75);

    const Money byInstance = factory.Create(Coins::Instance(), Amount(3));
    EXPECT_EQ(byInstance.Type(), &Coins::Instance());
    EXPECT_EQ(byInstance.Amount().Value(), 3.0);

    EXPECT_EQ(&factory.TypeOf("Coins"), &Coins::Instance());
}

TEST_F(MoneyFactoryTest, RejectsACurrencyObjectThatIsNotTheSingleInstance) {
    const Coins separate;
    EXPECT_THAT([&] { (void)factory.Create(separate, Amount(1)); },
                ThrowsMessage<std::runtime_error>(StrEq(kNotSingleInstance)));
    EXPECT_THAT([&] { (void)factory.Registered(separate); },
                ThrowsMessage<std::runtime_error>(StrEq(kNotSingleInstance)));
    EXPECT_EQ(&factory.Registered(Coins::Instance()), &Coins::Instance());
}

TEST_F(MoneyFactoryTest, UnknownNameOrClassListsTheRegisteredCurrencies) {
    // Names match by exact case, so the lower-case form is as unknown as the empty one.
    EXPECT_THAT([&] { (void)factory.TypeOf("coins"); },
                ThrowsMessage<KeyNotFoundError>(StrEq(kOnlyCoinsNotFound)));
    EXPECT_THAT([&] { (void)factory.TypeOf(""); },
                ThrowsMessage<KeyNotFoundError>(StrEq(kOnlyCoinsNotFound)));
    EXPECT_THAT([&] { (void)factory.Create("Unknown", Amount(1)); },
                ThrowsMessage<KeyNotFoundError>(StrEq(kOnlyCoinsNotFound)));
    EXPECT_THAT([&] { (void)factory.Create<UnknownCurrency>(Amount(1)); },
                ThrowsMessage<KeyNotFoundError>(StrEq(kOnlyCoinsNotFound)));
    EXPECT_THAT([&] { factory.ThrowNotFound(); }, ThrowsMessage<KeyNotFoundError>(StrEq(kOnlyCoinsNotFound)));
    // FindByName reports a miss with nullptr, where TypeOf throws.
    EXPECT_EQ(factory.FindByName("coins"), nullptr);
    EXPECT_EQ(factory.FindByName("Coins"), &Coins::Instance());
    // Not-found errors are out_of_range errors for callers that catch the standard types.
    EXPECT_THAT([&] { (void)factory.TypeOf("coins"); }, Throws<std::out_of_range>());
}

TEST_F(MoneyFactoryTest, CreateWithAnUnregisteredCurrencyObjectIsAKeyNotFoundError) {
    // This object is its class's single instance, so it passes the identity check and fails on the
    // missing registration instead.
    EXPECT_THAT([&] { (void)factory.Create(UnknownCurrency::Instance(), Amount(1)); },
                Throws<KeyNotFoundError>());
}

TEST_F(MoneyFactoryTest, NotFoundMessageListsNamesInRegistrationOrder) {
    // Coins is listed first because the fixture's constructor registered it. Alphabetical order
    // would put Gems before Unknown, so the expected text tells the two orders apart.
    factory.Register<UnknownCurrency>();
    factory.Register<Gems>();
    EXPECT_THAT(
        [&] { (void)factory.TypeOf("Gold"); },
        ThrowsMessage<KeyNotFoundError>(StrEq("No such currency found. Try these: \"Coins\", \"Unknown\", "
                                              "\"Gems\", or add new currency using Register method.")));
    EXPECT_EQ(&factory.TypeOf("Gems"), &Gems::Instance());
    EXPECT_EQ(factory.Create<Gems>(4).Type(), &Gems::Instance());
}

TEST_F(MoneyFactoryTest, DuplicateRegistrationFailsAndChangesNothing) {
    EXPECT_THAT([&] { factory.Register<Coins>(); }, Throws<DuplicateKeyError>());
    // Same name under another class: rejected as a whole, the class is not half-registered.
    EXPECT_THAT(
        [&] { factory.Register<CounterfeitCoins>(); },
        ThrowsMessage<DuplicateKeyError>(HasSubstr("An item with the same key has already been added.")));
    EXPECT_THAT([&] { (void)factory.Create<CounterfeitCoins>(1); },
                ThrowsMessage<KeyNotFoundError>(StrEq(kOnlyCoinsNotFound)));
    EXPECT_THAT([&] { (void)factory.Create(CounterfeitCoins::Instance(), 1); }, Throws<KeyNotFoundError>());
    // The name still leads to the original class, so the failed registration did not overwrite it.
    EXPECT_EQ(&factory.TypeOf("Coins"), &Coins::Instance());
    // A duplicate must also be catchable as the standard invalid_argument.
    EXPECT_THAT([&] { factory.Register<Coins>(); }, Throws<std::invalid_argument>());
}

TEST(MoneyFactoryEmpty, NotFoundSaysNothingIsRegistered) {
    const MoneyFactory empty;
    // With no names to suggest, the message takes another form instead of showing an empty list.
    EXPECT_THAT([&] { (void)empty.TypeOf("Coins"); },
                ThrowsMessage<KeyNotFoundError>(HasSubstr("No currency is registered")));
    EXPECT_THAT([&] { (void)empty.Create<Coins>(1); }, Throws<KeyNotFoundError>());
    EXPECT_THAT([&] { (void)empty.Create(Coins::Instance(), 1); }, Throws<KeyNotFoundError>());
}

TEST(MoneyValue, DefaultHasNoCurrencyAndCopiesKeepTheIdentity) {
    const Money none;
    EXPECT_EQ(none.Type(), nullptr);
    EXPECT_EQ(none.Amount().Value(), 0.0);

    const Money coins(Coins::Instance(), Amount(8));
    Money copy = none;
    copy = coins;
    EXPECT_EQ(copy.Type(), &Coins::Instance());
    EXPECT_EQ(copy.Amount(), Amount(8));
    // Money is no more than an amount and a pointer, without padding, so a copy carries the same
    // currency address.
    static_assert(sizeof(Money) == sizeof(Amount) + sizeof(const ICurrencyType*));
}

}  // namespace
}  // namespace Brisendo::Currencies
