/*
 * Pins down the JSON reader and writer that work from JsonMembers lists: what a Record takes from
 * a text, what it leaves alone, which errors come out and what is written back. Record gathers
 * scalars, an enumeration, containers, an optional, shared pointers and a time, so a test needs
 * only a short text and a look at a member or two. Parse goes through the configuration parser,
 * while the writing tests call ToJson and FromJson directly. Tests with derived task types depend
 * on RegisterTestTypes having run before them.
 */
#include <Brisendo.Configs/Parser.h>

#include <Serialization/JsonMembers.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace JsonMembersTests {

enum class Upgrade { Jump = 0, Speed = 1, Helmet = 2, Multiplier = 3 };
// The parameter has no name because only its type counts: it selects this overload for Upgrade.
constexpr auto JsonEnumNames(Upgrade) {
    using N = Serialization::EnumName<Upgrade>;
    return std::array{N{Upgrade::Jump, "Jump"}, N{Upgrade::Speed, "Speed"}, N{Upgrade::Helmet, "Helmet"},
                      N{Upgrade::Multiplier, "Multiplier"}};
}

// The field order matters beyond JSON, as a test builds a curve by position with Curve{0.1f, 3}.
struct Curve {
    float BasePrice = 0.f;
    std::int32_t LevelToRisePrice = 0;
    static constexpr auto JsonMembers() {
        return std::tuple{Serialization::Member("BasePrice", &Curve::BasePrice), Serialization::Member("LevelToRisePrice", &Curve::LevelToRisePrice)};
    }
};

// The virtual destructor makes the type polymorphic; without it typeid and dynamic_cast could not
// tell which object is behind a Task pointer.
struct Task {
    virtual ~Task() = default;
    std::string Id;
    static constexpr auto JsonMembers() { return std::tuple{Serialization::Member("Id", &Task::Id)}; }
};
struct TimedTask : Task {
    int Seconds = 0;
    static constexpr auto JsonMembers() {
        return std::tuple_cat(Task::JsonMembers(), std::tuple{Serialization::Member("Seconds", &TimedTask::Seconds)});
    }
};
// Has a registered name but does not derive from Task, so a Task member that names it must be
// refused.
struct Unrelated {
    virtual ~Unrelated() = default;
    static constexpr auto JsonMembers() { return std::tuple<>{}; }
};
// Gets no name in RegisterTestTypes, so the writer has nothing to put in "$type" and throws.
struct UnregisteredTask : Task {};
// Called by the test program's registration (Libraries.cpp), as a library's registration function would.
void RegisterTestTypes() {
    // The names must agree with the "$type" texts in the tests, although the reader also takes one
    // without the space after the comma.
    JETFALL_JSON_TYPE(TimedTask, "JsonMembersTests.TimedTask, Tests", Task);
    JETFALL_JSON_TYPE(Unrelated, "JsonMembersTests.Unrelated, Tests");
}

struct Record {
    bool Flag = false;
    // 7 here and "constructed" in Name differ from 0 and an empty text, so a member that was left
    // alone can be told from one that was reset.
    std::int32_t Count = 7;
    double Total = 0.0;
    std::string Name = "constructed";
    Upgrade Kind = Upgrade::Jump;
    std::vector<Curve> Curves;
    std::map<std::string, std::int32_t> Balances;
    std::map<Upgrade, std::int32_t> Levels;
    std::optional<std::string> Note;
    std::shared_ptr<Task> Single;
    std::vector<std::shared_ptr<Task>> Tasks;
    Serialization::DateTime When{};

    static constexpr auto JsonMembers() {
        using Serialization::Member;
        // This order is also the order of the written keys, which the writing test compares one by
        // one.
        return std::tuple{Member("Flag", &Record::Flag),        Member("Count", &Record::Count),       Member("Total", &Record::Total),
                          Member("Name", &Record::Name),        Member("Kind", &Record::Kind),         Member("Curves", &Record::Curves),
                          Member("Balances", &Record::Balances), Member("Levels", &Record::Levels),     Member("Note", &Record::Note),
                          Member("Single", &Record::Single),    Member("Tasks", &Record::Tasks),       Member("When", &Record::When)};
    }
};

Record Parse(const std::string& text) { return Brisendo::Configs::Parser().ParseJson<Record>(text); }

TEST(JsonMembers, ReadsDeclaredMembersAndIgnoresTheRest) {
    // Unknown members are skipped with everything nested in them, at the top level ("Unknown") as
    // well as inside a curve ("Extra").
    const Record record = Parse(R"({
        "Flag": true, "Count": 12, "Total": 2.5, "Name": "x", "Unknown": {"deep": [1, 2]},
        "Curves": [{"BasePrice": 10, "Extra": 1}, {"LevelToRisePrice": 20}],
        "Balances": {"Coins": 5}, "When": "2024-05-01T10:00:00Z"})");
    EXPECT_TRUE(record.Flag);
    EXPECT_EQ(record.Count, 12);
    EXPECT_DOUBLE_EQ(record.Total, 2.5);
    EXPECT_EQ(record.Name, "x");
    ASSERT_EQ(record.Curves.size(), 2u);
    EXPECT_FLOAT_EQ(record.Curves[0].BasePrice, 10.f);
    EXPECT_EQ(record.Curves[1].LevelToRisePrice, 20);
    EXPECT_EQ(record.Balances.at("Coins"), 5);
    EXPECT_EQ(record.When, *Serialization::ParseIsoString("2024-05-01T10:00:00Z"));
}

TEST(JsonMembers, NullsAndMissingMembersKeepConstructedValues) {
    // For Count and Name null works like a missing member: they keep their values instead of
    // becoming 0 or empty.
    const Record record = Parse(R"({"Count": null, "Name": null, "Note": null})");
    EXPECT_EQ(record.Count, 7);
    EXPECT_EQ(record.Name, "constructed");
    EXPECT_FALSE(record.Note.has_value());
}

TEST(JsonMembers, MemberNamesMatchExactlyFirstThenIgnoringCase) {
    EXPECT_EQ(Parse(R"({"count": 3})").Count, 3);
    // Both spellings present: each is applied in document order, so the later one is kept.
    EXPECT_EQ(Parse(R"({"Count": 1, "COUNT": 2})").Count, 2);
}

TEST(JsonMembers, EnumerationsFromNamesOrNumbers) {
    struct Case {
        const char* text;
        Upgrade expected;
    };
    // The texts cover an exact name, a name in another case, a number, and a number written as
    // text, where "2" gives Helmet.
    const Case cases[] = {{R"({"Kind": "Helmet"})", Upgrade::Helmet},
                          {R"({"Kind": "multiplier"})", Upgrade::Multiplier},
                          {R"({"Kind": 1})", Upgrade::Speed},
                          {R"({"Kind": "2"})", Upgrade::Helmet}};
    for (const auto& c : cases) EXPECT_EQ(Parse(c.text).Kind, c.expected) << c.text;
    // Names work as map keys too; at() throws if the key was read as another value, which fails
    // the test.
    EXPECT_EQ(Parse(R"({"Levels": {"Speed": 4}})").Levels.at(Upgrade::Speed), 4);
    // An unknown name is an error and does not fall back to the first value.
    EXPECT_THROW(Parse(R"({"Kind": "Wings"})"), Serialization::JsonReadError);
}

TEST(JsonMembers, ValuesOfTheWrongTypeNameTheirPath) {
    struct Case {
        const char* text;
        const char* path;
    };
    // Each text spoils one value, and the path beside it says where: members are joined by dots
    // and list places are counted from zero, so the second curve's price is Curves[1].BasePrice.
    // 1.5 is refused for its fraction, and 3000000000 because it is above 2147483647, the largest
    // 32-bit signed number.
    const Case cases[] = {
        {R"({"Count": "many"})", "Count"},
        {R"({"Count": 1.5})", "Count"},
        {R"({"Count": 3000000000})", "Count"},
        {R"({"Flag": "maybe"})", "Flag"},
        {R"({"Name": 12})", "Name"},
        {R"({"Curves": [{"BasePrice": 1}, {"BasePrice": [1]}]})", "Curves[1].BasePrice"},
        {R"({"Curves": {"BasePrice": 1}})", "Curves"},
        {R"({"Balances": {"Coins": "lots"}})", "Balances.Coins"},
        {R"({"When": "yesterday"})", "When"},
    };
    for (const auto& c : cases) {
        try {
            Parse(c.text);
            // Reached only if the text was accepted. The failure is not fatal, so the remaining
            // cases are still tried.
            ADD_FAILURE() << "no error for " << c.text;
        } catch (const Serialization::JsonReadError& error) {
            EXPECT_EQ(error.path(), c.path) << c.text;
            // The message repeats the path at its end, so the log text alone is enough to find the
            // value.
            EXPECT_THAT(error.what(), testing::EndsWith(std::string("Path '") + c.path + "'.")) << c.text;
        }
    }
}

TEST(JsonMembers, LenientScalarForms) {
    const Record record = Parse(R"({"Count": "42", "Total": "0.25", "Flag": "True"})");
    EXPECT_EQ(record.Count, 42);
    EXPECT_DOUBLE_EQ(record.Total, 0.25);
    EXPECT_TRUE(record.Flag);
    // A number whose fraction is zero counts as whole, while 1.5 for the same member is an error.
    EXPECT_EQ(Parse(R"({"Count": 5.0})").Count, 5);
}

TEST(JsonMembers, TextThatIsNotJsonIsAReadError) {
    // Empty and blank texts, a bare word, an object cut short and characters after a complete
    // object all end in the same error type.
    for (const char* text : {"", "   ", "garbage", "{\"Count\": 1", "{} trailing"}) {
        EXPECT_THROW(Parse(text), Serialization::JsonReadError) << '"' << text << '"';
    }
}

TEST(JsonMembers, TypeNamesChooseTheObjectMadeForAPolymorphicMember) {
    // Without "$type" the declared type, Task, is made. The second list entry has its type name
    // after Id and without the space, so neither the position nor the space matters.
    const Record record = Parse(R"({
        "Single": {"Id": "plain"},
        "Tasks": [{"$type": "JsonMembersTests.TimedTask, Tests", "Id": "t", "Seconds": 30},
                  {"Id": "u", "$type": "JsonMembersTests.TimedTask,Tests", "Seconds": 5}]})");
    ASSERT_TRUE(record.Single);
    EXPECT_EQ(typeid(*record.Single), typeid(Task));
    ASSERT_EQ(record.Tasks.size(), 2u);
    // Has to hold before the static_casts below, which are undefined for an object that is not a
    // TimedTask.
    for (const auto& task : record.Tasks) ASSERT_NE(dynamic_cast<TimedTask*>(task.get()), nullptr);
    EXPECT_EQ(static_cast<TimedTask&>(*record.Tasks[0]).Seconds, 30);
    EXPECT_EQ(record.Tasks[1]->Id, "u");
    EXPECT_EQ(static_cast<TimedTask&>(*record.Tasks[1]).Seconds, 5);

    // Two different failures: a name that nobody registered is not resolved, while a registered
    // type that is no Task is resolved and then found incompatible.
    EXPECT_THAT([] { Parse(R"({"Single": {"$type": "Nowhere.Type, Nothing"}})"); },
                testing::ThrowsMessage<Serialization::JsonReadError>(testing::HasSubstr("'Nowhere.Type, Nothing' was not resolved")));
    EXPECT_THAT([] { Parse(R"({"Single": {"$type": "JsonMembersTests.Unrelated, Tests"}})"); },
                testing::ThrowsMessage<Serialization::JsonReadError>(testing::HasSubstr("is not compatible with")));
}

TEST(JsonMembers, WritesDeclaredNamesLeavesOutNullsAndNamesEnumerations) {
    Record record;
    record.Kind = Upgrade::Multiplier;
    record.Levels[Upgrade::Speed] = 2;
    record.Curves.push_back(Curve{0.1f, 3});
    record.Note = "n";
    const Serialization::Json json = Serialization::ToJson(record);
    EXPECT_EQ(json["Kind"], "Multiplier");
    EXPECT_EQ(json["Levels"]["Speed"], 2);
    // The exact comparison shows that the float is not merely widened: 0.1f as a double is about
    // 0.10000000149 and would not equal 0.1.
    EXPECT_EQ(json["Curves"][0]["BasePrice"].get<double>(), 0.1);
    EXPECT_EQ(json["Note"], "n");
    EXPECT_FALSE(json.contains("Single"));
    std::vector<std::string> keys;
    for (const auto& [key, value] : json.items()) keys.push_back(key);
    // Balances and Tasks are empty and still written; only the null Single is left out.
    // ElementsAre also fixes the order, so keys sorted by name would fail.
    EXPECT_THAT(keys, testing::ElementsAre("Flag", "Count", "Total", "Name", "Kind", "Curves", "Balances", "Levels", "Note", "Tasks", "When"));

    record.Note.reset();
    EXPECT_FALSE(Serialization::ToJson(record).contains("Note"));
}

TEST(JsonMembers, WritesTypeNamesWhereTheActualTypeDiffersAndReadsThemBack) {
    Record record;
    auto timed = std::make_shared<TimedTask>();
    timed->Id = "t";
    timed->Seconds = 9;
    record.Tasks = {timed, std::make_shared<Task>()};
    const Serialization::Json json = Serialization::ToJson(record);
    // The type name comes before the other members. It is written only where the object's type
    // differs from the pointer's, so the plain Task at index 1 has none.
    EXPECT_EQ(json["Tasks"][0].begin().key(), "$type");
    EXPECT_EQ(json["Tasks"][0]["$type"], "JsonMembersTests.TimedTask, Tests");
    EXPECT_FALSE(json["Tasks"][1].contains("$type"));

    const Record back = Serialization::FromJson<Record>(json);
    ASSERT_EQ(back.Tasks.size(), 2u);
    const auto* readTimed = dynamic_cast<const TimedTask*>(back.Tasks[0].get());
    ASSERT_NE(readTimed, nullptr);
    EXPECT_EQ(readTimed->Seconds, 9);
    EXPECT_EQ(typeid(*back.Tasks[1]), typeid(Task));

    // An object whose type cannot be named is refused rather than written as something it is not.
    record.Single = std::make_shared<UnregisteredTask>();
    EXPECT_THROW(Serialization::ToJson(record), std::logic_error);
}

TEST(JsonMembers, RoundTripKeepsEveryMember) {
    Record record;
    record.Flag = true;
    record.Count = -3;
    record.Total = 1e10;
    record.Name = "name";
    record.Kind = Upgrade::Helmet;
    record.Balances = {{"Coins", 1}, {"Gems", 2}};
    record.When = *Serialization::ParseIsoString("2030-01-02T03:04:05.678Z");
    const Record back = Serialization::FromJson<Record>(Serialization::ToJson(record));
    // The written forms are compared because Record has no equality operator. A part of the time
    // dropped by the writer would be absent on both sides, so When is also compared directly.
    EXPECT_EQ(Serialization::ToJson(back), Serialization::ToJson(record));
    EXPECT_EQ(back.When, record.When);
}

}  // namespace JsonMembersTests
