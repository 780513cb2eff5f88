/*
 * Checks how moments travel between a DateTime, its ISO text and its Json form. One table of
 * millisecond counts and texts drives the writer and then the reader, so the two must agree in
 * both directions; further lists hold spellings that differ from the written one and texts the
 * reader must refuse. The Json tests cover the binary value that carries a moment, the ISO text
 * ReadDateTime takes in its place, and the clock.
 */
#include <Serialization/DateTime.h>
#include <gtest/gtest.h>

#include <limits>

namespace {

using Serialization::DateTime;
using Serialization::IsDateTime;
using Serialization::Json;
using Serialization::MakeDateTime;
using Serialization::ParseIsoString;
using Serialization::ReadDateTime;
using Serialization::ToIsoString;

DateTime At(std::int64_t milliseconds) { return DateTime{std::chrono::milliseconds{milliseconds}}; }

// In kIsoCases the text is exactly what the writer must produce; in the list of other spellings it
// is only something the reader must understand.
struct IsoCase {
    std::int64_t milliseconds;
    const char* text;
};

// Millisecond counts worked out independently of the code under test.
const IsoCase kIsoCases[] = {
    {0, "1970-01-01T00:00:00.000Z"},
    {1714557600123, "2024-05-01T10:00:00.123Z"},
    {-1, "1969-12-31T23:59:59.999Z"},
    {951782400000, "2000-02-29T00:00:00.000Z"},    // leap day of a year divisible by 400
    {-2208988800000, "1900-01-01T00:00:00.000Z"},  // 1900 is not a leap year
    {4107542400000, "2100-03-01T00:00:00.000Z"},   // neither is 2100
    {-11670953104000, "1600-02-29T12:34:56.000Z"},
    {-62135596800000, "0001-01-01T00:00:00.000Z"},
    {-62167219200000, "0000-01-01T00:00:00.000Z"},
    {253402300799999, "9999-12-31T23:59:59.999Z"},
    {253402300800000, "+010000-01-01T00:00:00.000Z"},
    {-62167219200001, "-000001-12-31T23:59:59.999Z"},
};

TEST(IsoDateTime, WritesUtcTextWithMilliseconds) {
    for (const IsoCase& c : kIsoCases) EXPECT_EQ(ToIsoString(At(c.milliseconds)), c.text) << c.milliseconds;
}

TEST(IsoDateTime, ReadsWhatItWrites) {
    // ParseIsoString returns an optional, and an empty one is unequal to any moment, so a refused
    // text fails here just as a wrong count does.
    for (const IsoCase& c : kIsoCases) EXPECT_EQ(ParseIsoString(c.text), At(c.milliseconds)) << c.text;
    // The ends of the 64-bit count lie some 292 million years from 1970, where a step that
    // overshoots the final count while adding up days and hours would overflow.
    for (std::int64_t extreme :
         {std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max()}) {
        const std::string text = ToIsoString(At(extreme));
        EXPECT_EQ(ParseIsoString(text), At(extreme)) << text;
    }
}

TEST(IsoDateTime, AcceptsOtherSpellingsOfTheSameMoment) {
    constexpr std::int64_t kTen = 1714557600000;  // 2024-05-01T10:00:00Z
    // An offset is subtracted from the clock time: 12:00 at +02:00 and 05:30 at -04:30 are both
    // 10:00 UTC, and 09:59 on 2 May less 23:59 is 10:00 on 1 May.
    const IsoCase cases[] = {
        {kTen, "2024-05-01T10:00:00Z"},
        {kTen + 100, "2024-05-01T10:00:00.1Z"},
        {kTen + 123, "2024-05-01T10:00:00.1234567Z"},  // fractions below a millisecond are dropped
        {kTen + 999, "2024-05-01T10:00:00.9999999Z"},
        {kTen + 123, "2024-05-01t10:00:00.123z"},
        {kTen, "2024-05-01T12:00:00+02:00"},
        {kTen, "2024-05-01T05:30:00-04:30"},
        {kTen, "2024-05-01T10:00:00+00:00"},
        {kTen, "2024-05-02T09:59:00+23:59"},  // offset reaching into the previous day
        {kTen, "2024-04-30T10:01:00-23:59"},  // and into the next
        {kTen, "+2024-05-01T10:00:00Z"},
        {kTen, "2024-05-01T10:00:00"},  // no zone: UTC, as every stored moment is
        {-1, "1969-12-31T23:59:59.999999Z"},
    };
    // The last case lies before 1970: dropping digits leaves .999 and so -1, whereas rounding, or
    // cutting a finer count toward zero, would give 0.
    for (const IsoCase& c : cases) EXPECT_EQ(ParseIsoString(c.text), At(c.milliseconds)) << c.text;
}

TEST(IsoDateTime, RejectsTextThatIsNotAMomentInUtc) {
    // The reader must use up the whole text, so a complete moment followed by a space or junk is
    // refused, and days are checked against the month and the leap year.
    for (const char* text : {
             "",
             "2024-05-01",
             "2024-05-01 10:00:00Z",
             " 2024-05-01T10:00:00Z",
             "2024-05-01T10:00:00Z ",
             "2024-05-01T10:00:00Zjunk",
             "2024-5-01T10:00:00Z",
             "24-05-01T10:00:00Z",
             "20240-05-01T10:00:00Z",  // five-digit year without a sign
             "2024-13-01T00:00:00Z",
             "2024-00-10T00:00:00Z",
             "2024-05-00T00:00:00Z",
             "2023-02-29T00:00:00Z",
             "1900-02-29T00:00:00Z",
             "2024-04-31T00:00:00Z",
             "2024-05-01T24:00:00Z",
             "2024-05-01T10:60:00Z",
             "2024-05-01T10:00:60Z",  // leap seconds have no place in a millisecond count
             "2024-05-01T10:00:00.Z",
             "2024-05-01T10:00:00,5Z",
             "2024-05-01T10:00:00+2:00",
             "2024-05-01T10:00:00+0200",
             "2024-05-01T10:00:00+24:00",
             "2024-05-01T10:00:00+01:60",
             "+1000000000-01-01T00:00:00Z",  // more year digits than supported
             "+292278995-01-01T00:00:00Z",   // beyond the range of the millisecond count
             "-292278995-01-01T00:00:00Z",
             "1714557600123",
         }) {
        EXPECT_EQ(ParseIsoString(text), std::nullopt) << text;
    }
}

TEST(DateTimeValue, IsTheDateTimeKindOfJson) {
    const Json value = MakeDateTime(At(1714557600123));
    EXPECT_TRUE(IsDateTime(value));
    EXPECT_EQ(ReadDateTime(value), At(1714557600123));
    EXPECT_EQ(value, MakeDateTime(At(1714557600123)));
    // Counts one millisecond apart must differ, so equality looks at the stored moment and not
    // just at the kind of value.
    EXPECT_NE(value, MakeDateTime(At(1714557600124)));

    // The payload is the little-endian millisecond count.
    const Json::binary_t::container_type& payload = value.get_binary();
    // 1714557600123 is 0x018F3398C17B: the lowest byte, 0x7B, comes first, and two zero bytes fill
    // the count up to eight.
    EXPECT_EQ(payload, (Json::binary_t::container_type{0x7B, 0xC1, 0x98, 0x33, 0x8F, 0x01, 0x00, 0x00}));
}

TEST(DateTimeValue, ReadDateTimeAcceptsIsoTextButNothingElse) {
    EXPECT_EQ(ReadDateTime(Json("2024-05-01T10:00:00.123Z")), At(1714557600123));
    // Text that reads as a moment is still a string; IsDateTime answers for the stored kind, not
    // for what could be converted.
    EXPECT_FALSE(IsDateTime(Json("2024-05-01T10:00:00.123Z")));

    // The integer is the very count used above and is still refused. For binary values subtype and
    // size must both match: eight bytes are not enough alone, nor is the right subtype with seven.
    const Json others[] = {
        Json(nullptr),
        Json(1714557600123),
        Json(1.5),
        Json("yesterday"),
        Json::object(),
        Json::binary({1, 2, 3, 4, 5, 6, 7, 8}),                               // no subtype
        Json::binary({1, 2, 3, 4, 5, 6, 7, 8}, 5),                            // another subtype
        Json::binary({1, 2, 3, 4, 5, 6, 7}, Serialization::DateTimeSubtype),  // wrong size
    };
    for (const Json& other : others) {
        EXPECT_FALSE(IsDateTime(other)) << other.dump();
        EXPECT_EQ(ReadDateTime(other), std::nullopt) << other.dump();
    }
}

TEST(DateTimeValue, NowIsUtcInWholeMilliseconds) {
    // NowUtc has whole milliseconds, so the lower bound is cut the same way. With the clock at 5.7
    // and then 5.9 ms, now would be 5, and an uncut 5.7 would fail the comparison.
    const auto before = std::chrono::floor<std::chrono::milliseconds>(std::chrono::system_clock::now());
    const DateTime now = Serialization::NowUtc();
    const auto after = std::chrono::system_clock::now();
    EXPECT_LE(before, now);
    EXPECT_LE(now, after);
}

}  // namespace
