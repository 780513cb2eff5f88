/*
 * Takes save models through SaveParser::ToJson and documents through FromJson, and pins what each
 * direction accepts, drops and refuses. The documents are literal JSON text or come from a model
 * built in memory, so packing takes no part until the last test, which packs a document to disk
 * and dumps it as text. Both directions depend on the table that ties a record type to its name: a
 * type without an entry is not written, and a name without one is skipped on reading.
 */
#include "SavesTestSupport.h"

#include <Brisendo.Saves/SaveFileDump.h>
#include <Brisendo.Saves/SaveModelConverter.h>
#include <Brisendo.Saves/SaveParser.h>
#include <Serialization/JsonText.h>

namespace SavesTests {
namespace {

// The names come in iteration order, so comparing the result checks the order of the members as
// well as their presence.
std::vector<std::string> MemberNames(const Json& json) {
    std::vector<std::string> names;
    for (auto it = json.begin(); it != json.end(); ++it) names.push_back(it.key());
    return names;
}

Json Text(const std::string& text) { return Json::parse(text); }

TEST(SaveDocument, IsWrittenHeaderFirstThenEachNamedRecordInOrder) {
    SaveParser parser;
    auto coins = Coins(7);
    coins->Level = Tier::Silver;
    auto unnamed = std::make_shared<UnnamedSaveData>();
    auto flag = std::make_shared<FlagSaveData>();
    // The unnamed record stands between the two named ones and has to vanish without an error or a
    // gap: three records go in, and two members follow the header.
    const Json json = parser.ToJson(*MakeModel(At(1714557600000), {flag, unnamed, coins}));

    EXPECT_EQ(MemberNames(json), (std::vector<std::string>{"header", "Flag", "Coins"}));
    EXPECT_EQ(MemberNames(json["header"]), (std::vector<std::string>{"saveDate", "serializationVersion"}));
    EXPECT_TRUE(::Serialization::IsDateTime(json["header"]["saveDate"]));
    EXPECT_EQ(::Serialization::ReadDateTime(json["header"]["saveDate"]), At(1714557600000));
    EXPECT_EQ(json["header"]["serializationVersion"], 8);
    // Null members are left out and enumerations are written by name.
    EXPECT_EQ(json["Coins"], Text(R"({"Coins": 7.0, "Level": "Silver"})"));
    EXPECT_EQ(json["Flag"], Text(R"({"ShouldDisable": false})"));
}

TEST(SaveDocument, ReadsBackWhatWasWritten) {
    SaveParser parser;
    auto coins = Coins(7.25);
    coins->Note = "x";
    coins->Level = Tier::Gold;
    // The time ends in 999 milliseconds, so a date cut or rounded to whole seconds on the way
    // would fail the comparison below.
    const Json json = parser.ToJson(*MakeModel(At(1714557600999), {coins}));
    const auto model = parser.FromJson(&json);
    ASSERT_TRUE(model);
    EXPECT_EQ(model->TimeStamp(), At(1714557600999));
    EXPECT_EQ(model->Header.Version, 8);
    ASSERT_EQ(model->Components.size(), 1u);
    const auto read = model->Get<CoinsSaveData>();
    EXPECT_EQ(read->Coins, 7.25);
    EXPECT_EQ(read->Note, "x");
    EXPECT_EQ(read->Level, Tier::Gold);
    // A null document is not an error: it gives a null model, which the caller has to check for.
    EXPECT_EQ(parser.FromJson(nullptr), nullptr);
}

TEST(SaveDocument, WithoutAHeaderGetsOneMadeAtLoadTime) {
    SaveParser parser;
    const Json json = Text(R"({"Coins": {"Coins": 4}})");
    // The made-up date cannot be known in advance, so it is bracketed by two clock readings. The
    // bounds are inclusive because the clock may not advance between them.
    const DateTime before = ::Serialization::NowUtc();
    const auto model = parser.FromJson(&json);
    const DateTime after = ::Serialization::NowUtc();
    EXPECT_GE(model->TimeStamp(), before);
    EXPECT_LE(model->TimeStamp(), after);
    EXPECT_EQ(model->Header.Version, 8);
    EXPECT_EQ(model->Get<CoinsSaveData>()->Coins, 4);
}

TEST(SaveDocument, UnknownMembersAreIgnoredAndDroppedByTheNextWrite) {
    SaveParser parser;
    // One unknown member is a whole record and the other sits inside a known record. Level is
    // missing here, so it takes its default and appears as Bronze in the next write.
    const Json json = Text(R"({"header": {"serializationVersion": 8}, "FromTheFuture": {"a": 1}, "Coins": {"Coins": 1, "Extra": [1]}})");
    const auto model = parser.FromJson(&json);
    ASSERT_EQ(model->Components.size(), 1u);
    EXPECT_EQ(MemberNames(parser.ToJson(*model)), (std::vector<std::string>{"header", "Coins"}));
    EXPECT_EQ(parser.ToJson(*model)["Coins"], Text(R"({"Coins": 1.0, "Level": "Bronze"})"));
}

TEST(SaveDocument, AcceptsTheLooserFormsOfReadableValues) {
    SaveParser parser;
    // Member names and enumeration names match in another case, numbers may be text, and the
    // header may follow the records. 12:00 at +02:00 is 10:00 UTC, and version 9 is above the
    // current 8, so the save counts as coming from a newer build.
    const Json json = Text(R"({"Coins": {"coins": "2.5", "level": "gold"}, "header": {"serializationVersion": "9", "saveDate": "2024-05-01T12:00:00+02:00"}})");
    const auto model = parser.FromJson(&json);
    EXPECT_EQ(model->Header.Version, 9);
    EXPECT_TRUE(model->CameFromNewBuild());
    EXPECT_EQ(model->TimeStamp(), ::Serialization::ParseIsoString("2024-05-01T10:00:00Z"));
    EXPECT_EQ(model->Get<CoinsSaveData>()->Coins, 2.5);
    EXPECT_EQ(model->Get<CoinsSaveData>()->Level, Tier::Gold);
}

// A name found in the table is not enough: the value must also turn into a save record. NotARecord
// is in the table without being one, and a null under a record's name fails with the same message,
// which carries the C++ type name and not the member name.
TEST(SaveDocument, ValuesThatAreNotSaveRecordsAreErrors) {
    SaveParser parser;
    const struct Case {
        const char* json;
        const char* message;
    } cases[] = {
        {R"({"NotARecord": {"Value": 1}})", "Type SavesTests::NotARecord is not ISaveComponent!"},
        {R"({"Coins": null})", "Type SavesTests::CoinsSaveData is not ISaveComponent!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        const Json json = Text(c.json);
        try {
            parser.FromJson(&json);
            ADD_FAILURE() << "accepted";
        } catch (const std::exception& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
    }
}

TEST(SaveDocument, MembersOfTheWrongShapeAreErrors) {
    SaveParser parser;
    // Each text has one fault at one level: the root, a record, a field of a record, the header or
    // a field of the header. Version 1.5 fails although the text "9" is accepted, because the
    // version must be a whole number.
    for (const char* text : {R"([])", R"({"Coins": 5})", R"({"Coins": {"Coins": "abc"}})", R"({"Coins": {"Level": "Platinum"}})",
                             R"({"header": 5})", R"({"header": {"saveDate": 12}})", R"({"header": {"serializationVersion": 1.5}})",
                             R"({"Flag": {"ShouldDisable": [true]}})"}) {
        SCOPED_TRACE(text);
        const Json json = Text(text);
        EXPECT_ANY_THROW(parser.FromJson(&json));
    }
}

// Two types claim the name Clash. The later registration takes the name, and the earlier type then
// has no entry by type either, which is why its records are left out of a write.
TEST(SaveNameTable, HoldsEveryDeclaredNameAndTheLastRegistrationOfANameWins) {
    const SaveTypeTable& table = SaveModelConverter::SaveTypes();
    for (const char* name : {"Coins", "Flag", "NotARecord", "Clash", "PlayerStats"}) EXPECT_NE(table.FindByName(name), nullptr) << name;
    EXPECT_EQ(table.FindByName("Clash")->Type, std::type_index(typeid(ClashSecondData)));
    EXPECT_EQ(table.FindByType(typeid(ClashFirstData)), nullptr);
    EXPECT_EQ(table.FindByType(typeid(UnnamedSaveData)), nullptr);

    SaveParser parser;
    const Json json = Text(R"({"Clash": {"First": 1, "Second": 2}})");
    const auto model = parser.FromJson(&json);
    EXPECT_EQ(model->Get<ClashSecondData>()->Second, 2);
    // A record of the type that lost its name is not written.
    const auto written = parser.ToJson(*MakeModel(At(0), {std::make_shared<ClashFirstData>()}));
    EXPECT_EQ(MemberNames(written), (std::vector<std::string>{"header"}));
}

// The comparison is of shared pointers, so Get must hand out the very record held by the model,
// the one with 1 coin and not the later one with 2. A missing type throws and does not give null.
TEST(SaveModel, GetFindsTheFirstRecordOfATypeOrFails) {
    auto first = Coins(1);
    const auto model = MakeModel(At(5), {std::make_shared<FlagSaveData>(), first, Coins(2)});
    EXPECT_EQ(model->Get<CoinsSaveData>(), first);
    EXPECT_THROW(model->Get<UnnamedSaveData>(), std::out_of_range);
    EXPECT_EQ(model->TimeStamp(), At(5));
    EXPECT_FALSE(model->CameFromNewBuild());
    EXPECT_EQ(model->Meta, nullptr);
}

TEST(SaveFileDump, PrintsTheDocumentHeaderFirstWithReadableDates) {
    TestSupport::TempDir directory;
    const auto path = directory.path() / "save.dat";
    Json document = Text(R"({"Coins": {"Coins": 3.0}})");
    // The header is added after Coins, so the expected opening of the text shows that the dump
    // moves it to the front itself.
    document["header"] = ::Serialization::ToJson(SerializationHeader(At(1714557600000)));
    WriteBytes(path, ShippedPacker()->Pack(document));

    const std::string text = DumpSaveFile(path, *ShippedPacker());
    // Searching backwards from position 0 can match only at the start, which makes this a check of
    // the opening text.
    EXPECT_EQ(text.rfind("{\n  \"header\": {\n    \"saveDate\": \"2024-05-01T10:00:00.000Z\"", 0), 0u) << text;
    EXPECT_NE(text.find("\"Coins\": 3.0"), std::string::npos) << text;
    EXPECT_THROW(DumpSaveFile(directory.path() / "missing.dat", *ShippedPacker()), std::runtime_error);
}

}  // namespace
}  // namespace SavesTests
