/*
 * Sends documents through ToBson and FromBson and checks that values, kinds and member order
 * survive. Plain equality is not enough for this, since Json treats 2 and 2.0 as equal, so kinds,
 * the sign of zero and NaN are checked on their own. Two tests read documents built with libbson
 * instead, covering what ToBson does not write, such as a small int64 or a repeated key. The last
 * one reads hand-made nesting at the depth limit.
 */
#include <Serialization/Bson.h>
#include <Serialization/DateTime.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "BsonBytes.h"

namespace {

using namespace SerializationTests;
using Serialization::DateTime;
using Serialization::FromBson;
using Serialization::IsDateTime;
using Serialization::Json;
using Serialization::MakeDateTime;
using Serialization::ReadDateTime;
using Serialization::ToBson;

Json RoundTrip(const Json& document) { return FromBson(ToBson(document)); }

TEST(BsonRoundTrip, EveryElementKindComesBackAsTheSameKindAndValue) {
    // Unsigned numbers are left out because they come back signed and would fail the check on
    // type(); they have their own test below.
    const Json values[] = {
        nullptr,
        true,
        false,
        0,
        -1,
        std::numeric_limits<std::int32_t>::max(),
        std::numeric_limits<std::int32_t>::min(),
        std::int64_t{1} << 40,
        std::numeric_limits<std::int64_t>::max(),
        std::numeric_limits<std::int64_t>::min(),
        0.0,
        2.0,
        -123.456,
        1e300,
        std::numeric_limits<double>::denorm_min(),
        std::numeric_limits<double>::infinity(),
        "",
        "plain",
        "\xc3\xbc\xc3\xb1\xc3\xad \xe2\x82\xac \xf0\x9f\x9a\x80",  // multi-byte UTF-8
        std::string("a\0b", 3),                                    // NUL inside a string
        Json::object(),
        Json::array(),
        Json::array({1, "two", 3.0, nullptr, Json::array({false})}),
        Json{{"inner", {{"deeper", Json::array({Json::object()})}}}},
        MakeDateTime(DateTime{std::chrono::milliseconds{1714557600123}}),
    };
    for (const Json& value : values) {
        const Json document = {{"v", value}};
        const Json back = RoundTrip(document);
        EXPECT_EQ(back, document) << value.dump();
        EXPECT_EQ(back["v"].type(), value.type()) << value.dump();
    }
}

TEST(BsonRoundTrip, UnsignedIntegersComeBackAsEqualSignedIntegers) {
    // 7 fits an int32 while 2 to the power 62 needs an int64, so both widths are read back.
    const Json back = RoundTrip({{"small", 7u}, {"large", std::uint64_t{1} << 62}});
    EXPECT_TRUE(back["small"].is_number_integer());
    EXPECT_EQ(back["small"].get<std::int64_t>(), 7);
    EXPECT_EQ(back["large"].get<std::int64_t>(), std::int64_t{1} << 62);
}

TEST(BsonRoundTrip, NanNegativeZeroAndInfinityKeepTheirBits) {
    const Json back = RoundTrip({{"nan", std::numeric_limits<double>::quiet_NaN()},
                                 {"negzero", -0.0},
                                 {"neginf", -std::numeric_limits<double>::infinity()}});
    // NaN is unequal even to itself and -0.0 equals 0.0, so EXPECT_EQ would fail for the first and
    // miss a lost sign on the second.
    EXPECT_TRUE(std::isnan(back["nan"].get<double>()));
    EXPECT_TRUE(std::signbit(back["negzero"].get<double>()));
    EXPECT_EQ(back["neginf"].get<double>(), -std::numeric_limits<double>::infinity());
}

TEST(BsonRoundTrip, DateTimesKeepEveryMillisecondAcrossTheWholeRange) {
    // The int64 limits would overflow if the count were scaled to a finer unit on the way, and -1
    // lies just before the epoch, where a rounding mistake would show.
    for (std::int64_t ms : {std::int64_t{0}, std::int64_t{1}, std::int64_t{-1}, std::int64_t{1714557600123},
                            std::int64_t{-62167219200000}, std::numeric_limits<std::int64_t>::max(),
                            std::numeric_limits<std::int64_t>::min()}) {
        const DateTime moment{std::chrono::milliseconds{ms}};
        const Json back = RoundTrip({{"at", MakeDateTime(moment)}});
        ASSERT_TRUE(IsDateTime(back["at"])) << ms;
        EXPECT_EQ(ReadDateTime(back["at"]), moment) << ms;
    }
}

TEST(BsonRoundTrip, MembersKeepTheirOrder) {
    Json document = Json::object();
    // The keys are not in sorted order, which would be 0, alpha, beta, mid, zeta, so a container
    // that sorts would be noticed. The "0" must stay a member name although it looks like an array
    // index.
    for (const char* key : {"zeta", "alpha", "mid", "beta", "0"}) document[key] = key;
    const Json back = RoundTrip(document);
    std::vector<std::string> keys;
    for (const auto& [key, value] : back.items()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"zeta", "alpha", "mid", "beta", "0"}));
}

TEST(BsonRoundTrip, ReadsDocumentsWrittenByLibbson) {
    OwnedBson written;
    // One child serves for both containers, which works because the first is closed before the
    // second is begun.
    bson_t child;
    bson_append_int64(written.get(), "small64", -1, 7);  // int64 holding a small value stays an integer
    bson_append_int32(written.get(), "int32", -1, -5);
    bson_append_double(written.get(), "whole", -1, 2.0);
    // The first -1 asks libbson to measure the key; the second is the value, one millisecond
    // before the epoch.
    bson_append_date_time(written.get(), "when", -1, -1);
    bson_append_utf8(written.get(), "text", -1, "h\xc3\xa9", -1);
    bson_append_document_begin(written.get(), "doc", -1, &child);
    bson_append_bool(&child, "flag", -1, false);
    bson_append_null(&child, "nothing", -1);
    bson_append_document_end(written.get(), &child);
    // libbson leaves the keys of an array's items to the caller, hence "0" and "1".
    bson_append_array_begin(written.get(), "arr", -1, &child);
    bson_append_int32(&child, "0", -1, 1);
    bson_append_utf8(&child, "1", -1, "x", -1);
    bson_append_array_end(written.get(), &child);

    const Json read = FromBson(BytesOf(written.get()));

    const Json expected = {
        {"small64", 7},
        {"int32", -5},
        {"whole", 2.0},
        {"when", MakeDateTime(DateTime{std::chrono::milliseconds{-1}})},
        {"text", "h\xc3\xa9"},
        {"doc", {{"flag", false}, {"nothing", nullptr}}},
        {"arr", Json::array({1, "x"})},
    };
    EXPECT_EQ(read, expected);
    EXPECT_TRUE(read["small64"].is_number_integer());
    EXPECT_TRUE(read["whole"].is_number_float());
    EXPECT_TRUE(IsDateTime(read["when"]));
}

TEST(BsonRoundTrip, ARepeatedKeyKeepsTheLastValueAtTheFirstPlace) {
    OwnedBson written;
    // libbson appends without looking for repeated keys. The reader gets a=1, b=2, a=3 and must
    // give two members, a=3 and then b=2.
    bson_append_int32(written.get(), "a", -1, 1);
    bson_append_int32(written.get(), "b", -1, 2);
    bson_append_int32(written.get(), "a", -1, 3);

    const Json read = FromBson(BytesOf(written.get()));
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read.begin().key(), "a");
    EXPECT_EQ(read["a"], 3);
    EXPECT_EQ(read["b"], 2);
}

TEST(BsonRoundTrip, ReadsNestingUpToTheDepthLimit) {
    const Json read = FromBson(NestedDocuments(Serialization::MaxBsonDepth));
    int levels = 1;
    // Counts the root as one and follows "a" down to the innermost document, which is empty and so
    // ends the loop. The pointers refer into `read`, so no level is copied on the way.
    for (const Json* level = &read; level->contains("a"); level = &(*level)["a"]) ++levels;
    EXPECT_EQ(levels, Serialization::MaxBsonDepth);
}

}  // namespace
