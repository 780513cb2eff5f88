/*
 * Checks how components made by the injection binder enrol for saving, and how records get into
 * them and back out. Components holds the bindings; resolving a component from it enrols that
 * component in the registry, and the tests then drive SaveInjector, or a single
 * SaveComponentInjector, with records. Record types are registered through static functions, so
 * that state is shared by the tests of one process. The last test stands apart and checks a
 * converter that puts a fixed value in place of unreadable input.
 */
#include "SavesTestSupport.h"

#include <Brisendo.Saves/DefaultOnErrorConverter.h>
#include <Brisendo.Saves/SaveInjector.h>
#include <Brisendo.Saves/SaveablesRegistry.h>

namespace SavesTests {
namespace {

// The components of one context, made by injection as the game makes them.
struct Components {
    Inject::InjectionBinder binder;
    Components() {
        binder.Bind<SaveRequested>().ToSingleton();
        // A singleton, so that the registry the components enrol in is the one a test later gets
        // from the binder.
        binder.Bind<ISaveablesRegistry>().To<SaveablesRegistry>().ToSingleton();
        binder.Bind<CoinsComponent>().ToSingleton();
        binder.Bind<FlagComponent>().ToSingleton();
        // Registration outlives this object: a second Components in the same process takes the
        // duplicate path, which logs an error and changes nothing else.
        SaveInjector::Register<CoinsSaveData>();
        SaveInjector::Register<FlagSaveData>();
    }
    std::shared_ptr<CoinsComponent> coins() { return binder.GetInstance<CoinsComponent>(); }
    std::shared_ptr<FlagComponent> flag() { return binder.GetInstance<FlagComponent>(); }
};

TEST(SaveInjector, RegisteringARecordTypeTwiceKeepsOneInjector) {
    // Another test may have registered the type already, so the count is taken after this call;
    // only the call below is sure to be a duplicate.
    SaveInjector::Register<CoinsSaveData>();
    const std::size_t count = SaveInjector::InjectorCount();
    TestSupport::LogCapture log;
    SaveInjector::Register<CoinsSaveData>();
    EXPECT_EQ(SaveInjector::InjectorCount(), count);
    EXPECT_TRUE(log.Contains("trying to add duplicate injector, ignoring"));
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1u);
}

TEST(SaveableComponent, EnrolsWhenInjectedAndAsksForSaves) {
    Components components;
    // Resolved in the reverse of the binding order, so the check below shows that the registry
    // keeps the order of creation.
    auto flag = components.flag();
    auto coins = components.coins();
    const auto& enrolled = components.binder.GetInstance<ISaveablesRegistry>()->Saveables();
    ASSERT_EQ(enrolled.size(), 2u);
    EXPECT_EQ(enrolled[0], static_cast<ISaveable<>*>(flag.get()));
    EXPECT_EQ(enrolled[1], static_cast<ISaveable<>*>(coins.get()));

    int requests = 0;
    auto subscription = components.binder.GetInstance<SaveRequested>()->Subscribe([&] { ++requests; });
    coins->ScheduleSave();
    EXPECT_EQ(requests, 1);
    EXPECT_EQ(coins->LoadPriority(), Brisendo::Core::Priority::Simple);
}

TEST(SaveableComponent, PrepareInitialHandsOverTheInitialRecordAtTheCurrentTime) {
    Components components;
    auto coins = components.coins();
    coins->initialCoins = 250;
    // The exact time is unknown, so it is bracketed by two clock readings; both bounds are
    // inclusive because the clock may not advance in between.
    const DateTime before = ::Serialization::NowUtc();
    coins->PrepareInitial();
    EXPECT_EQ(coins->calls, (std::vector<std::string>{"PrepareInitialSave", "Deserialize"}));
    EXPECT_EQ(coins->coins, 250);
    ASSERT_TRUE(coins->lastSaveTime);
    EXPECT_GE(*coins->lastSaveTime, before);
    EXPECT_LE(*coins->lastSaveTime, ::Serialization::NowUtc());
}

TEST(SaveInjector, InjectsTheFirstRecordOfTheComponentsTypeOrTheInitialState) {
    Components components;
    auto coins = components.coins();
    auto flag = components.flag();
    SaveInjector injector;
    // Two records of one type: the first in the list wins, so the coins end at 3, and the
    // component gets the time passed in.
    const std::vector<std::shared_ptr<ISaveComponent>> saves{Coins(3), Coins(4)};
    EXPECT_TRUE(injector.TryInjectSaves(saves, *coins, At(77)));
    EXPECT_EQ(coins->coins, 3);
    EXPECT_EQ(coins->lastSaveTime, At(77));
    // No record of its type: the initial state, and that counts as success.
    EXPECT_TRUE(injector.TryInjectSaves(saves, *flag, At(77)));
    EXPECT_EQ(flag->calls, (std::vector<std::string>{"PrepareInitial", "Deserialize"}));
}

TEST(SaveInjector, AFailingDeserializeIsLoggedAndReportedAsFalse) {
    Components components;
    auto coins = components.coins();
    coins->failDeserialize = true;
    TestSupport::LogCapture log;
    // The failure does not leave the injector as an exception; the caller sees only false and the
    // log line.
    EXPECT_FALSE(SaveInjector().TryInjectSaves({Coins(3)}, *coins, At(0)));
    EXPECT_TRUE(log.Contains("Error during deserializing: coins do not fit"));
}

TEST(SaveInjector, ComponentsWithoutAnInjectorOrARecordAreErrors) {
    Inject::InjectionBinder binder;
    binder.Bind<SaveRequested>().ToSingleton();
    binder.Bind<ISaveablesRegistry>().To<SaveablesRegistry>().ToSingleton();
    binder.Bind<UnnamedComponent>().ToSingleton();
    auto unnamed = binder.GetInstance<UnnamedComponent>();
    const std::string noInjector = "No save injector found for type SavesTests::UnnamedComponent - probably, you forget to register type";
    // Caught by hand to compare the message; ADD_FAILURE reports the case where nothing is thrown.
    try {
        SaveInjector().GetSave(*unnamed);
        ADD_FAILURE();
    } catch (const std::exception& error) {
        EXPECT_EQ(error.what(), noInjector);
    }
    try {
        // The list is empty, yet this throws: the fallback to the initial state needs an injector
        // for the component's type.
        SaveInjector().TryInjectSaves({}, *unnamed, At(0));
        ADD_FAILURE();
    } catch (const std::exception& error) {
        EXPECT_EQ(error.what(), noInjector);
    }

    Components components;
    auto coins = components.coins();
    coins->serializeNothing = true;
    try {
        SaveInjector().GetSave(*coins);
        ADD_FAILURE();
    } catch (const std::exception& error) {
        EXPECT_STREQ(error.what(), "Null came from SavesTests::CoinsComponent");
    }
}

TEST(SaveComponentInjector, WorksOnlyWithItsOwnRecordAndComponentTypes) {
    Components components;
    auto coins = components.coins();
    const SaveComponentInjector<FlagSaveData> flagInjector;
    EXPECT_FALSE(flagInjector.CanWorkWith(*coins));
    EXPECT_TRUE(flagInjector.CanWorkWith(*components.flag()));
    // Capturing starts after Components is built, as its registrations may log duplicate errors
    // that would upset the zero count below.
    TestSupport::LogCapture log;
    // First a foreign component, then a foreign record: both are refused quietly, unlike a failing
    // Deserialize, which is logged.
    EXPECT_FALSE(flagInjector.TryInject(std::make_shared<FlagSaveData>(), *coins, At(0)));
    EXPECT_FALSE(SaveComponentInjector<CoinsSaveData>().TryInject(std::make_shared<FlagSaveData>(), *coins, At(0)));
    EXPECT_EQ(log.lines().size(), 0u);
    EXPECT_EQ(flagInjector.GetSaveToInject({Coins(1)}), nullptr);
    // Extracting has no quiet refusal; a component of the wrong type throws, and the message names
    // both types.
    try {
        flagInjector.ExtractSave(*coins);
        ADD_FAILURE();
    } catch (const std::exception& error) {
        EXPECT_STREQ(error.what(), "SavesTests::CoinsComponent is not IPersistent<SavesTests::FlagSaveData>");
    }
}

class CoinsOrMinusOne final : public DefaultOnErrorConverter<double> {
protected:
    double ErrorValue() const override { return -1; }
    const JsonConverter<double>& DefaultConverter() const override { return converter_; }

private:
    // A member because DefaultConverter returns a reference, which has to stay valid after the
    // call.
    MemberTableConverter<double> converter_;
};

TEST(DefaultOnErrorConverter, ReadsTheErrorValueForWhatTheDefaultCannotRead) {
    const CoinsOrMinusOne converter;
    EXPECT_EQ(converter.Read(Json(2.5)), 2.5);
    EXPECT_EQ(converter.Read(Json("not a number")), -1);
    EXPECT_EQ(converter.Read(Json::array()), -1);
    EXPECT_EQ(converter.Write(4.0), Json(4.0));
}

}  // namespace
}  // namespace SavesTests
