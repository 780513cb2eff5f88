/*
 * Checks the text form of Json documents that contain DateTime values. A shared sample document is
 * written as text and compared literally, compared with the library's own dump, and parsed again
 * to recover its dates. Writing must leave the source document as it was.
 */
#include <Serialization/DateTime.h>
#include <Serialization/JsonText.h>
#include <gtest/gtest.h>

namespace {

using Serialization::DateTime;
using Serialization::Json;
using Serialization::MakeDateTime;
using Serialization::ReadDateTime;
using Serialization::ToText;

DateTime At(std::int64_t milliseconds) { return DateTime{std::chrono::milliseconds{milliseconds}}; }

// Places dates in a nested object, directly in an array, and in an object within an array, so a
// writer that handles only one kind of container fails.
Json DocumentWithDates() {
    return {{"header", {{"saveDate", MakeDateTime(At(1714557600123))}, {"serializationVersion", 8}}},
            {"list", Json::array({MakeDateTime(At(0)), 1, Json{{"at", MakeDateTime(At(-1))}}})}};
}

TEST(JsonText, WritesDateTimesAsIsoStringsWhereverTheyAre) {
    EXPECT_EQ(ToText(DocumentWithDates()),
              R"({"header":{"saveDate":"2024-05-01T10:00:00.123Z","serializationVersion":8},)"
              R"("list":["1970-01-01T00:00:00.000Z",1,{"at":"1969-12-31T23:59:59.999Z"}]})");
}

TEST(JsonText, IndentsLikeDump) {
    const Json plain = {{"b", 1}, {"a", Json::array({true, nullptr})}};
    EXPECT_EQ(ToText(plain, 2), plain.dump(2));
    EXPECT_EQ(ToText(plain), plain.dump());
    const Json dates = DocumentWithDates();
    // Parsing the compact text turns the dates into plain strings, which gives dump a document it
    // can indent the same way.
    EXPECT_EQ(ToText(dates, 4), Json::parse(ToText(dates)).dump(4));
}

TEST(JsonText, DatesReadBackFromTheTextForm) {
    const Json parsed = Json::parse(ToText(DocumentWithDates()));
    EXPECT_EQ(ReadDateTime(parsed["header"]["saveDate"]), At(1714557600123));
    EXPECT_EQ(ReadDateTime(parsed["list"][0]), At(0));
    EXPECT_EQ(ReadDateTime(parsed["list"][2]["at"]), At(-1));
    EXPECT_EQ(parsed["header"]["serializationVersion"], 8);
}

TEST(JsonText, LeavesTheDocumentUnchanged) {
    const Json document = DocumentWithDates();
    const Json copy = document;
    ToText(document);
    // Had the writer replaced dates by strings in place, the kinds would differ and this
    // comparison would fail.
    EXPECT_EQ(document, copy);
}

}  // namespace
