/*
 * Checks the conversion of rewards to data records and back through the reward data factory. The
 * factory offers an input to its converters, and the one that accepts its class does the work; if
 * none accepts, or the converter fails, the factory logs the input's class and raises. A star
 * reward with its own record and converter stands beside the shipped currency converter, to show
 * that new kinds can be added and that each converter keeps to its own classes.
 */
#include <Brisendo.Currencies/UnknownCurrency.h>
#include <Brisendo.Rewards/CurrencyRewardDataConverter.h>
#include <Brisendo.Rewards/RewardDataFactory.h>
#include <TestSupport/LogCapture.h>
#include <gmock/gmock.h>

#include <functional>
#include <stdexcept>

#include "RewardsTestSupport.h"

namespace RewardsTests {
namespace {

using testing::ElementsAre;

// A reward kind that no shipped converter knows, with a converter of its own.
class StarReward final : public Reward {
public:
    explicit StarReward(Brisendo::Currencies::Amount amount) { SetAmount(amount); }
    RewardType Type() const override { return RewardType::Star; }
    std::string Icon() const override { return "UI/Icons/Star"; }
    std::int32_t Particles() const override { return 3; }
    int given = 0;

protected:
    void GiveInternal() override { ++given; }
};

// Holds just the count, which is enough for StarConverter to rebuild an equal StarReward.
class StarData final : public RewardData {
public:
    explicit StarData(double count) : count(count) {}
    double count;
};

// A record class that none of the converters used here accepts, for the paths where no match is
// found.
class OtherData final : public RewardData {};

// Overrides the typed halves of the conversion; the base template checks the class of an untyped
// input before these run.
class StarConverter final : public RewardDataConverter<StarReward, StarData> {
protected:
    std::shared_ptr<RewardData> CreateData(const StarReward& reward) const override {
        return std::make_shared<StarData>(reward.Amount());
    }
    std::shared_ptr<Reward> CreateObject(const StarData& data) const override {
        return std::make_shared<StarReward>(data.count);
    }
};

struct RewardDataTest : testing::Test {
    RewardsContext context;
    // Has to stay below context: members are initialised in declaration order, and this one reads
    // the context's binder.
    std::shared_ptr<IRewardDataFactory> factory = context.binder.GetInstance<IRewardDataFactory>();
};

TEST_F(RewardDataTest, ACurrencyRewardBecomesDataAndAnEqualRewardWithoutForcedSave) {
    // The last argument asks for a forced save, the one property that is expected to get lost on
    // the way through the data.
    const auto original = RewardsContext::CoinReward(12.5, "Level_complete_multiplier_3", true);
    const auto data = std::dynamic_pointer_cast<CurrencyRewardData>(factory->CreateData(*original));
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->currencyType(), "Coins");
    EXPECT_EQ(data->currencyAmount(), 12.5);
    EXPECT_EQ(data->SpendingInfo(), "Level_complete_multiplier_3");

    const auto back = std::dynamic_pointer_cast<CurrencyReward>(factory->CreateReward(*data));
    ASSERT_NE(back, nullptr);
    // Compares addresses: the currency name "Coins" in the record has to lead back to the one
    // shared instance, not to an equal copy.
    EXPECT_EQ(back->CurrencyType(), &Coins::Instance());
    EXPECT_EQ(back->Amount(), Amount(12.5));
    EXPECT_EQ(back->Currency().Amount(), Amount(12.5));
    EXPECT_EQ(back->Info(), "Level_complete_multiplier_3");

    context.rewarder()->GiveReward(RewardsContext::AtOnce(back));
    EXPECT_EQ(context.coins(), Amount(12.5));
    // A reward that still forced its save would make two requests here, so 1 shows that the flag
    // was not carried over.
    EXPECT_EQ(context.saveRequests, 1);
}

// One failing conversion with the exact log text it has to leave; the exception's type is not part
// of the table.
struct ConversionFailure {
    const char* name;
    std::function<void(IRewardDataFactory&)> convert;
    const char* logged;
};
// gtest finds this by argument-dependent lookup and prints the case's name in place of its raw
// bytes.
void PrintTo(const ConversionFailure& c, std::ostream* os) { *os << c.name; }

class ConversionFailureTest : public RewardDataTest, public testing::WithParamInterface<ConversionFailure> {};

TEST_P(ConversionFailureTest, IsLoggedWithTheInputsClassAndRaised) {
    TestSupport::LogCapture log;
    EXPECT_ANY_THROW(GetParam().convert(*factory));
    // Demands exactly one log entry, so a failure logged at two levels would fail the test too.
    EXPECT_THAT(log.texts(), ElementsAre(GetParam().logged));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ConversionFailureTest,
    testing::Values(ConversionFailure{"DataNoConverterAccepts",
                                      [](IRewardDataFactory& f) { f.CreateReward(OtherData()); },
                                      "Can't find converter for OtherData, more information: 'No reward data "
                                      "converter accepts OtherData'"},
                    ConversionFailure{"RewardNoConverterAccepts",
                                      [](IRewardDataFactory& f) { f.CreateData(StarReward(1)); },
                                      "Can't find converter for StarReward, more information: 'No reward "
                                      "data converter accepts StarReward'"},
                    ConversionFailure{"ConverterThatFails",
                                      [](IRewardDataFactory& f) {
                                          // Here a converter does accept the record and then fails
                                          // on its currency. The log opens with the same words as
                                          // for a missing converter; the inner message tells the
                                          // two apart.
                                          f.CreateReward(CurrencyRewardData(
                                              Brisendo::Currencies::UnknownCurrency::Instance(), 3, "Gift"));
                                      },
                                      "Can't find converter for CurrencyRewardData, more information: 'No "
                                      "such currency found. Try these: "
                                      "\"Coins\", or add new currency using Register method.'"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RewardDataTest, TheFactoryStartsWithOneConverterOfEveryRegisteredClassAndTakesMore) {
    // A separate factory, so the converter registered below is not added to the fixture's own.
    RewardDataFactory fresh(TestSupport::Libraries().PartsOrEmpty<RewardDataConverterClasses>());
    // Counts the converter classes of all libraries registered for this program; registering
    // another one there changes this number.
    ASSERT_EQ(fresh.Converters().size(), 1u);
    EXPECT_NE(std::dynamic_pointer_cast<const CurrencyRewardDataConverter>(fresh.Converters()[0]), nullptr);

    fresh.RegisterConverter(std::make_shared<StarConverter>());
    EXPECT_EQ(fresh.Converters().size(), 2u);
    const auto data = std::dynamic_pointer_cast<StarData>(fresh.CreateData(StarReward(4)));
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->count, 4.0);
    const auto star = fresh.CreateReward(StarData(6));
    EXPECT_EQ(star->Type(), RewardType::Star);
    EXPECT_EQ(star->Amount(), Amount(6));
    // Currency records still go to the registered converter.
    EXPECT_NE(std::dynamic_pointer_cast<CurrencyReward>(
                  fresh.CreateReward(CurrencyRewardData(Coins::Instance(), 1, "x"))),
              nullptr);

    // A null converter is refused on registration, before any conversion could reach it.
    EXPECT_THROW(fresh.RegisterConverter(nullptr), std::invalid_argument);
}

TEST(RewardDataConverters, ARegistryMakesOneOfEachClassInNameOrder) {
    RewardDataConverterClasses registry;
    // Registered in reverse on purpose: the factory has to list the currency converter first, by
    // name and not by order of registration.
    registry.Register<StarConverter>("StarConverter");
    registry.Register<CurrencyRewardDataConverter>("CurrencyRewardDataConverter");
    RewardDataFactory factory(registry);
    ASSERT_EQ(factory.Converters().size(), 2u);
    EXPECT_NE(std::dynamic_pointer_cast<const CurrencyRewardDataConverter>(factory.Converters()[0]), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<const StarConverter>(factory.Converters()[1]), nullptr);
}

TEST(RewardDataConverters, AcceptExactlyTheirOwnClasses) {
    const StarConverter converter;
    // The calls go through the interface because StarConverter's protected typed overrides hide
    // the untyped overloads of the same name.
    const IRewardDataConverter& untyped = converter;
    EXPECT_TRUE(untyped.CanConvertData(StarReward(1)));
    EXPECT_FALSE(untyped.CanConvertData(*RewardsContext::CoinReward(1)));
    EXPECT_TRUE(untyped.CanConvertObject(StarData(1)));
    EXPECT_FALSE(untyped.CanConvertObject(OtherData()));
    // Skipping the CanConvert check is caught as well: a foreign class raises instead of being
    // cast.
    EXPECT_THROW(untyped.CreateData(*RewardsContext::CoinReward(1)), std::invalid_argument);
    EXPECT_THROW(untyped.CreateObject(OtherData()), std::invalid_argument);
}

}  // namespace
}  // namespace RewardsTests
