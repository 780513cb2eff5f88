/*
 * Checks the path from config text to a filled object: a property's declaration gives its key, the
 * applier fetches the text from the main or backup source, the parser converts it, and the
 * property stores the value. Once the properties are filled, their post-processors run by priority
 * and the object's own PostProcess comes last. A shared event list records that order, and the
 * captured log shows what was reported along the way. Later tests take the factories, the filler
 * and the provider of configurable objects one at a time.
 */
#include "ConfigsTestSupport.h"

#include <Brisendo.Configs/ConfigTypeFiller.h>
#include <Brisendo.Configs/ConfigurableProvider.h>
#include <Brisendo.Configs/Parser.h>

#include <TestSupport/LogCapture.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>

namespace ConfigBindingTests {

using namespace Brisendo::Configs;
using ConfigsTests::LoadedFetcher;
using testing::ElementsAre;
using testing::StartsWith;

enum class Mode { Calm, Wild };
// The parameter only selects this overload for the enumeration. A name outside the list, such as
// "Sleepy", makes parsing fail.
constexpr auto JsonEnumNames(Mode) {
    return std::array{Serialization::EnumName<Mode>{Mode::Calm, "Calm"}, Serialization::EnumName<Mode>{Mode::Wild, "Wild"}};
}

struct Stats {
    int Level = 0;
    std::string Name;
    Mode Kind = Mode::Calm;
    static constexpr auto JsonMembers() {
        return std::tuple{Serialization::Member("Level", &Stats::Level), Serialization::Member("Name", &Stats::Name),
                          Serialization::Member("Kind", &Stats::Kind)};
    }
    // Lets the tests compare a whole value, including members the JSON text did not mention.
    friend bool operator==(const Stats&, const Stats&) = default;
};

// One list shared by the post-processors and the config object. The factory creates
// post-processors from their type alone, so a test has no instance to which it could pass its own
// list.
std::vector<std::string>& Events() {
    static std::vector<std::string> events;
    return events;
}

// The number is part of the type, which gives distinguishable post-processors without constructor
// arguments. A "?" is appended when the container is empty, so the expected names also prove that
// the filled object was passed in.
template <int Id>
class RecordingPostProcessor final : public IConfigPostProcessor {
public:
    void Process(const ConfigurableObject& container, const ConfigPropertyInfo& property) override {
        Events().push_back("post" + std::to_string(Id) + ":" + property.Name() + (container ? "" : "?"));
    }
};

// The flag is set from a derived class's constructor, so a multi-config property needs an
// attribute type of its own.
class MultiConfigJsonProperty final : public ConfigJsonPropertyAttribute {
public:
    MultiConfigJsonProperty() { isMultiConfig_ = true; }
};

class SampleConfig : public IPostProcessable {
public:
    // The starting values differ from those in Good(): level 5 against 10 here, 6 against 20
    // below. A property left alone can thus be told from a filled one.
    Stats Primary{5, "constructed", Mode::Calm};
    Stats Secondary{6, "constructed", Mode::Calm};
    int Count = 1;
    std::vector<int> Items;

    // Covers the variants of a declaration: an explicit key, an empty key that falls back to the
    // property name "Secondary", a post-processor type that is not one (int), and a multi-config
    // property without a post-processor. The priorities deliberately differ from the declaration
    // order.
    static std::vector<ConfigPropertyInfo> ConfigProperties() {
        auto multi = std::make_shared<MultiConfigJsonProperty>();
        multi->Key = "items";
        return {ConfigJsonProperty("Primary", &SampleConfig::Primary,
                                   {.Key = "primary_stats", .Priority = 1, .PostProcessor = PostProcessorType::Of<RecordingPostProcessor<1>>()}),
                ConfigJsonProperty("Secondary", &SampleConfig::Secondary,
                                   {.Key = "", .Priority = 5, .PostProcessor = PostProcessorType::Of<RecordingPostProcessor<5>>()}),
                ConfigJsonProperty("Count", &SampleConfig::Count, {.Key = "count", .Priority = 3, .PostProcessor = PostProcessorType::Of<int>()}),
                ConfigPropertyInfo::Make("Items", &SampleConfig::Items, multi)};
    }
    void PostProcess() override { Events().push_back("PostProcess"); }
};

class TypeFillerTest : public testing::Test {
protected:
    // The event list is static and would otherwise keep the entries of the previous test.
    void SetUp() override { Events().clear(); }

    // Main and backup sources with the given values; the filler as the configuration module makes it.
    void Sources(ConfigPairs remote, ConfigPairs local) {
        applier = std::make_shared<BackedUpConfigApplier>(LoadedFetcher(std::move(remote)), LoadedFetcher(std::move(local)));
        filler = std::make_shared<ConfigTypeFiller>(std::make_shared<ConfigPropertyFillerFactory>(applier, std::make_shared<Parser>()),
                                                    std::make_shared<PostProcessorsFactory>());
    }
    // Valid text for every property of SampleConfig. "Extra" has no matching member and is
    // ignored, and the keys items_a and items_b both feed the property whose key is "items". The
    // primary_stats pair must stay first, because tests change or erase it by position.
    static ConfigPairs Good() {
        return {{"primary_stats", R"({"Level": 10, "Name": "filled", "Kind": "Wild", "Extra": [1]})"},
                {"Secondary", R"({"Level": 20})"},
                {"count", "3"},
                {"items_a", "[1,2]"},
                {"items_b", " [3] "}};
    }

    std::shared_ptr<BackedUpConfigApplier> applier;
    std::shared_ptr<ConfigTypeFiller> filler;
};

TEST_F(TypeFillerTest, FillsEveryPropertyThenPostProcessorsByPriorityThenTheObject) {
    // The backup is empty, so every value has to come from the main source.
    Sources(Good(), {});
    auto config = std::make_shared<SampleConfig>();
    TestSupport::LogCapture log;
    filler->Fill(config);

    EXPECT_EQ(config->Primary, (Stats{10, "filled", Mode::Wild}));
    // Parsing replaces the whole value instead of merging into it. The text has only Level, so
    // Name becomes the empty default of Stats and not the "constructed" that was there before.
    EXPECT_EQ(config->Secondary, (Stats{20, "", Mode::Calm}));
    EXPECT_EQ(config->Count, 3);
    // Two separate texts, [1,2] and [3], are joined into one list; the spaces around the second do
    // no harm.
    EXPECT_THAT(config->Items, ElementsAre(1, 2, 3));
    // Priority 5 before 1; the property whose post-processor kind is not one is reported and skipped.
    EXPECT_THAT(Events(), ElementsAre("post5:Secondary", "post1:Primary", "PostProcess"));
    EXPECT_THAT(log.texts(), ElementsAre("Argument should be a subtype of IConfigPostProcessor (Parameter 'postProcessorType')"));
}

TEST_F(TypeFillerTest, APrimaryValueThatFailsIsTakenFromTheBackup) {
    ConfigPairs remote = Good();
    // Index 0 is the primary_stats pair. Only the main source is spoiled, so the level of 10 can
    // come only from the backup.
    remote[0].second = "garbage";
    Sources(remote, Good());
    auto config = std::make_shared<SampleConfig>();
    TestSupport::LogCapture log;
    filler->Fill(config);
    EXPECT_EQ(config->Primary.Level, 10);
    // Only the failed main attempt counts as an error. The report about Count's post-processor
    // type has another level.
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1u);
    EXPECT_THAT(log.texts().front(), StartsWith("Exception while applying primary config values for key primary_stats, mc: False:\r\n"));
}

// Every kind of bad text ends in the same way: both sources are tried, the property keeps its
// constructed value, and the remaining properties are still filled.
TEST_F(TypeFillerTest, BadValuesLeaveThePropertyAsConstructedAndTheRestFilled) {
    struct Case {
        const char* name;
        std::optional<std::string> text;  // none: the key is missing
        const char* finalMessage;
    };
    const Case cases[] = {
        {"not JSON", "garbage", "Failed to fill property with key \"primary_stats\". The property will be unassigned."},
        {"empty text", "", "Failed to fill property with key \"primary_stats\". The property will be unassigned."},
        {"member of the wrong type", R"({"Level": "high"})", "Failed to fill property with key \"primary_stats\". The property will be unassigned."},
        {"wrong document kind", "[1, 2]", "Failed to fill property with key \"primary_stats\". The property will be unassigned."},
        {"unknown enumeration name", R"({"Kind": "Sleepy"})", "Failed to fill property with key \"primary_stats\". The property will be unassigned."},
        {"missing key", std::nullopt, "No such key in ConfigFetcher: primary_stats. The property will be unassigned."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ConfigPairs values = Good();
        if (c.text) {
            values[0].second = *c.text;
        } else {
            // Removes the primary_stats pair altogether, which gives a different final message
            // than text that cannot be used.
            values.erase(values.begin());
        }
        // Both sources get the same values, so the fallback fails too.
        Sources(values, values);
        auto config = std::make_shared<SampleConfig>();
        TestSupport::LogCapture log;
        filler->Fill(config);

        EXPECT_EQ(config->Primary, (Stats{5, "constructed", Mode::Calm}));
        EXPECT_EQ(config->Secondary.Level, 20);
        EXPECT_EQ(config->Count, 3);
        const auto lines = log.lines();
        // Two failed attempts, one final message and the report about Count's post-processor make
        // four. The assertion also guards the indexes below.
        ASSERT_EQ(lines.size(), 4u);  // the last one is the post-processor kind of Count
        EXPECT_EQ(lines[0].level, Engine::LogLevel::Error);
        EXPECT_THAT(lines[0].text, StartsWith("Exception while applying primary config values for key primary_stats, mc: False:\r\n"));
        EXPECT_EQ(lines[1].level, Engine::LogLevel::Error);
        EXPECT_THAT(lines[1].text, StartsWith("Exception while applying secondary (!!!) config values for key primary_stats, mc: False:\r\n"));
        EXPECT_EQ(lines[2].level, Engine::LogLevel::Exception);
        EXPECT_THAT(lines[2].text, StartsWith(c.finalMessage));
        // Only the missing key carries this inner message, which lists the keys that do exist.
        if (!c.text) {
            EXPECT_THAT(lines[2].text, testing::HasSubstr(" ---> Config of primary_stats wasn't found. Available configs are: count, "));
        }
    }
}

// Bad config text is logged and skipped, but an exception from the object's own PostProcess is
// passed on.
TEST_F(TypeFillerTest, AnErrorOfTheObjectsOwnStepGoesToTheCaller) {
    class Failing : public IPostProcessable {
    public:
        int Count = 0;
        static std::vector<ConfigPropertyInfo> ConfigProperties() { return {ConfigJsonProperty("Count", &Failing::Count, {.Key = "count"})}; }
        void PostProcess() override { throw std::runtime_error("post-processing failed"); }
    };
    Sources(Good(), {});
    auto failing = std::make_shared<Failing>();
    EXPECT_THROW(filler->Fill(failing), std::runtime_error);
    // Filling comes before PostProcess, so the value 3 stays in the object even though the call
    // threw.
    EXPECT_EQ(failing->Count, 3);
    EXPECT_THAT([&] { filler->Fill(nullptr); },
                testing::ThrowsMessage<ArgumentNullError>(testing::StrEq("Value cannot be null. (Parameter 'classToBeFilled')")));
}

TEST(ConfigFillerParts, FactoryChoosesTheFillerByDeclaration) {
    struct Plain {
        int Bare = 0;
        int Other = 0;
    };
    class OtherKind final : public ConfigPropertyAttribute {};
    auto applier = std::make_shared<BackedUpConfigApplier>();
    auto parser = std::make_shared<Parser>();
    ConfigPropertyFillerFactory factory(applier, parser);

    // A null attribute stands for a property that was declared without one.
    const auto bare = ConfigPropertyInfo::Make("Bare", &Plain::Bare, nullptr);
    EXPECT_THAT([&] { factory.CreateFillerFor(&bare); },
                testing::ThrowsMessage<ArgumentError>(testing::StrEq("int Bare property doesn't have attribute ConfigProperty")));
    // An attribute is present here, but of a kind for which the factory has no filler, which gives
    // a different message.
    const auto other = ConfigPropertyInfo::Make("Other", &Plain::Other, std::make_shared<OtherKind>());
    EXPECT_THAT([&] { factory.CreateFillerFor(&other); }, testing::ThrowsMessage<ArgumentError>(testing::StrEq("Property info is of unknown type")));

    const auto json = ConfigJsonProperty("Other", &Plain::Other);
    auto filler = factory.CreateFillerFor(&json);
    ASSERT_NE(dynamic_cast<JsonConfigPropertyFiller*>(filler.get()), nullptr);
    EXPECT_EQ(filler->ConfigApplier, applier);
    EXPECT_EQ(filler->Parser, parser);
    // A filler made by the caller can be passed in as well; the factory then supplies the parser
    // it was given itself.
    auto own = factory.Create(std::make_shared<JsonConfigPropertyFiller>());
    EXPECT_EQ(own->Parser, parser);
}

TEST(ConfigFillerParts, FillerRejectsWhatItCannotWorkWith) {
    struct Plain {
        int Value = 0;
        static std::vector<ConfigPropertyInfo> ConfigProperties() { return {ConfigJsonProperty("Value", &Plain::Value)}; }
    };
    struct Unrelated {};
    JsonConfigPropertyFiller filler;
    const auto property = ConfigJsonProperty("Value", &Plain::Value);
    auto object = std::make_shared<Plain>();
    // The filler starts without a parser, and using it in that state is reported as an error of
    // its own.
    EXPECT_THAT([&] { filler.GetParserMethodForTypeOf(&property); },
                testing::ThrowsMessage<NullReferenceError>(testing::StrEq("Parser is null. Property filler wasn't initialized properly")));
    filler.Parser = std::make_shared<Parser>();
    EXPECT_THROW(filler.GetParserMethodForTypeOf(nullptr), ArgumentNullError);
    // The object and the property are checked separately, and each message names the argument that
    // was null.
    EXPECT_THAT([&] { filler.Fill(nullptr, &property, "value", false); },
                testing::ThrowsMessage<ArgumentNullError>(testing::StrEq("Value cannot be null. (Parameter 'obj')")));
    EXPECT_THAT([&] { filler.Fill(object, nullptr, "value", false); },
                testing::ThrowsMessage<ArgumentNullError>(testing::StrEq("Value cannot be null. (Parameter 'propertyInfo')")));

    // A property reaches only objects of its own class, and takes only values of its own type.
    EXPECT_THROW(property.SetValue(std::make_shared<Unrelated>(), std::any(1)), ArgumentError);
    EXPECT_THROW(property.SetValue(object, std::any(std::string("1"))), ArgumentError);
    // The returned function turns text into a value of the property's type wrapped in std::any.
    // "41" becomes the int 41, which SetValue accepts, whereas the string "1" above was refused.
    property.SetValue(object, filler.GetParserMethodForTypeOf(&property)("41"));
    EXPECT_EQ(object->Value, 41);
    // Gives a pointer to the member inside the object, not a copy. Asking for the wrong type
    // returns null instead of throwing.
    EXPECT_EQ(property.ValueIn<int>(object), &object->Value);
    EXPECT_EQ(property.ValueIn<float>(object), nullptr);
}

TEST(ConfigFillerParts, PostProcessorsFactoryMakesOnlyPostProcessors) {
    PostProcessorsFactory factory;
    auto made = factory.Create(PostProcessorType::Of<EmptyPostProcessor>());
    EXPECT_NE(dynamic_cast<EmptyPostProcessor*>(made.get()), nullptr);
    // Each call makes a new object. The first is still held in made, so the second cannot reuse
    // its address.
    EXPECT_NE(made, factory.Create(PostProcessorType::Of<EmptyPostProcessor>()));
    EXPECT_TRUE(EmptyPostProcessor() == EmptyPostProcessor());
    // Caught by hand because two parts of the error are checked. Message() holds the bare text,
    // without the parameter suffix that the log shows for the same error.
    try {
        factory.Create(PostProcessorType::Of<std::string>());
        FAIL() << "no error";
    } catch (const ArgumentError& error) {
        EXPECT_EQ(error.Message(), "Argument should be a subtype of IConfigPostProcessor");
        EXPECT_EQ(error.ParamName(), "postProcessorType");
    }
}

// A second object of a class already registered is ignored: the first keeps its place, so three
// additions leave two entries.
TEST(ConfigurableProvider, KeepsOneObjectPerClassInRegistrationOrder) {
    struct WalletLikeConfig {
        int Defaults = 0;
    };
    struct OtherConfig {};
    ConfigurableProvider provider;
    auto first = std::make_shared<WalletLikeConfig>();
    auto second = std::make_shared<WalletLikeConfig>();
    auto other = std::make_shared<OtherConfig>();
    provider.AddObjectToConfigure(first);
    provider.AddObjectToConfigure(other);
    provider.AddObjectToConfigure(second);
    const auto list = provider.Configurables();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].As<WalletLikeConfig>(), first.get());
    EXPECT_EQ(list[1].As<OtherConfig>(), other.get());
    EXPECT_THROW(provider.AddObjectToConfigure(nullptr), ArgumentNullError);
}

TEST(ConfigurableProvider, AnObjectIsHandledAsItsOwnClass) {
    struct Base {
        virtual ~Base() = default;
    };
    struct Derived : Base {};
    std::shared_ptr<Base> asBase = std::make_shared<Derived>();
    // The pointer says Base but the object is a Derived. The mismatch is refused, so a handle's
    // type is always the real class of its object.
    EXPECT_THROW(ConfigurableObject{asBase}, ArgumentError);
    // After the cast the pointer type and the object's class agree, and the handle is accepted.
    EXPECT_EQ(ConfigurableObject(std::static_pointer_cast<Derived>(asBase)).Type(), typeid(Derived));
}

}  // namespace ConfigBindingTests
