/*
 * Checks how a JSON document is brought to a usable version before SaveParser turns it into a
 * model. SaveConverter and the single steps change the document in place, so each test keeps its
 * own Json and compares it afterwards. The steps are also called directly, with CanConvert asked
 * before Convert.
 */
#include "SavesTestSupport.h"

#include <Brisendo.Saves/DropOlderSavesConverter.h>
#include <Brisendo.Saves/NewContentSaveConverter.h>
#include <Brisendo.Saves/SaveConverter.h>
#include <Brisendo.Saves/SaveFromNewVersionConverter.h>
#include <Brisendo.Saves/SaveParser.h>

namespace SavesTests {
namespace {

Json Text(const std::string& text) { return Json::parse(text); }

TEST(SaveConverter, DropsDocumentsOlderThanTheMinimumAndKeepsTheRest) {
    // The minimum is 8. Version 7 and the text "0" lose everything, header included, while 8 and 9
    // stay as they are, even with an unknown key. A document without a header passes untouched.
    const struct Case {
        const char* name;
        const char* input;
        const char* expected;
    } cases[] = {
        {"version 7", R"({"header": {"serializationVersion": 7}, "Coins": {"Coins": 1}})", R"({})"},
        {"version 0 as text", R"({"header": {"serializationVersion": "0"}, "Coins": {}})", R"({})"},
        {"version 8", R"({"header": {"serializationVersion": 8}, "Coins": {"Coins": 1}})",
         R"({"header": {"serializationVersion": 8}, "Coins": {"Coins": 1}})"},
        {"version 9", R"({"header": {"serializationVersion": 9}, "Coins": {"Coins": 1}, "New": 1})",
         R"({"header": {"serializationVersion": 9}, "Coins": {"Coins": 1}, "New": 1})"},
        {"no header", R"({"Coins": {"Coins": 1}})", R"({"Coins": {"Coins": 1}})"},
    };
    SaveConverter converter;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Json json = Text(c.input);
        // The same pointer comes back, which shows the change is made in place; null is passed
        // through as null.
        EXPECT_EQ(converter.ConvertToLatest(&json), &json);
        EXPECT_EQ(json, Text(c.expected));
    }
    EXPECT_EQ(converter.ConvertToLatest(nullptr), nullptr);
    ASSERT_EQ(converter.chain().size(), 1u);
    EXPECT_EQ(converter.chain()[0]->GoalVersion(), 8);
}

TEST(SaveConverter, AHeaderWithoutAReadableVersionIsAnError) {
    SaveConverter converter;
    // Each text has a header, so the pass-through for documents without one does not apply, but
    // none yields a whole number under the exact key: it is absent, null, a word, a fraction or
    // spelled with a capital.
    for (const char* text : {R"({"header": {}})", R"({"header": {"saveDate": "2024-05-01T10:00:00Z"}})", R"({"header": 8})",
                             R"({"header": {"serializationVersion": null}})", R"({"header": {"serializationVersion": "eight"}})",
                             R"({"header": {"serializationVersion": 8.5}})", R"({"header": {"SerializationVersion": 8}})"}) {
        SCOPED_TRACE(text);
        Json json = Text(text);
        EXPECT_ANY_THROW(converter.ConvertToLatest(&json));
    }
}

TEST(SaveConverter, TheDroppedDocumentParsesAsAnEmptySave) {
    SaveConverter converter;
    SaveParser parser;
    Json json = Text(R"({"header": {"serializationVersion": 7}, "Coins": {"Coins": 1}})");
    const auto model = parser.FromJson(converter.ConvertToLatest(&json));
    EXPECT_TRUE(model->Components.empty());
    // The 7 went with the header, so this 8 is what the parser gives a document without one.
    EXPECT_EQ(model->Header.Version, 8);
}

TEST(IncrementalSaveConverter, StepsMoveTheVersionAsTextAndChangeTheirContent) {
    Json json = Text(R"({"header": {"serializationVersion": 8}, "Coins": {"Coins": 1}})");
    const NewContentSaveConverter step(8, 9);
    ASSERT_TRUE(step.CanConvert(json));
    step.Convert(json);
    EXPECT_EQ(json, Text(R"({"header": {"serializationVersion": "9"}, "Coins": {"Coins": 1}})"));
    // The document is now at 9 and the step starts from 8, so it does not apply twice.
    EXPECT_FALSE(step.CanConvert(json));
    // The text form reads as the number.
    SaveParser parser;
    EXPECT_EQ(parser.FromJson(&json)->Header.Version, 9);

    Json newer = Text(R"({"header": {"serializationVersion": 12, "saveDate": "2024-05-01T10:00:00Z"}, "Coins": {}, "Other": 1})");
    const SaveFromNewVersionConverter fromNewer;
    ASSERT_TRUE(fromNewer.CanConvert(newer));
    fromNewer.Convert(newer);
    // From version 12 only the header survives: its version becomes the text "9", its date stays,
    // and the other keys are removed.
    EXPECT_EQ(newer, Text(R"({"header": {"serializationVersion": "9", "saveDate": "2024-05-01T10:00:00Z"}})"));

    const DropOlderSavesConverter drop(8);
    EXPECT_TRUE(drop.CanConvertFromVersion(7));
    EXPECT_FALSE(drop.CanConvertFromVersion(8));
    EXPECT_FALSE(drop.CanConvert(Text(R"({"Coins": {}})")));
}

}  // namespace
}  // namespace SavesTests
