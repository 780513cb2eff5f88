/*
 * Pins down the bytes that ToBson writes and the inputs it refuses. One small document is compared
 * with hand-written bytes in both directions, then read through libbson, so that a mistake shared
 * by ToBson and FromBson cannot hide. Further cases look at single elements: the choice between
 * int32 and int64, array keys, and values that must raise BsonError. The last tests check that
 * errors carry a path to the offending value and that nesting stops at MaxBsonDepth, with objects
 * and arrays counted alike.
 */
#include <Serialization/Bson.h>
#include <Serialization/DateTime.h>
#include <gtest/gtest.h>

#include <cstring>
#include <limits>

#include "BsonBytes.h"

namespace {

using namespace SerializationTests;
using Serialization::BsonError;
using Serialization::DateTime;
using Serialization::FromBson;
using Serialization::Json;
using Serialization::MakeDateTime;
using Serialization::ToBson;

constexpr std::int64_t kSaveDateMs = 1714557600123;  // 2024-05-01T10:00:00.123Z

// The order of the assignments matters: members are written in insertion order, and the expected
// bytes and the libbson member list both follow it. Indexing an absent key such as "header"
// creates it.
Json SmallDocument() {
    Json document = Json::object();
    document["header"]["saveDate"] = MakeDateTime(DateTime{std::chrono::milliseconds{kSaveDateMs}});
    document["header"]["serializationVersion"] = 8;
    document["n"] = nullptr;
    document["ok"] = true;
    document["f"] = 1.5;
    document["s"] = "hi";
    document["big"] = 5000000000LL;
    document["list"] = Json::array({1, "a"});
    return document;
}

TEST(BsonLayout, SmallDocumentMatchesHandWrittenBytes) {
    // Each document length counts its own four bytes and the closing zero. The header is 4 + 18
    // for the date + 26 for the version + 1 = 49 bytes, and the whole is 4 + 57 + 3 + 5 + 11 + 10
    // + 13 + 27 + 1 = 131. A member added to SmallDocument therefore changes the outer length too.
    // A string's length is different: it counts the text and its NUL but not the length field.
    const Bytes expected = {
        0x83, 0x00, 0x00, 0x00,                                            // document: 131 bytes
        0x03, 'h',  'e',  'a',  'd',  'e',  'r',  0x00,                    // "header": embedded document
        0x31, 0x00, 0x00, 0x00,                                            //   49 bytes
        0x09, 's',  'a',  'v',  'e',  'D',  'a',  't',  'e',  0x00,        //   "saveDate": UTC date-time
        0x7B, 0xC1, 0x98, 0x33, 0x8F, 0x01, 0x00, 0x00,                    //     1714557600123 ms
        0x10, 's',  'e',  'r',  'i',  'a',  'l',  'i',  'z',  'a',  't',   //   "serializationVersion": int32
        'i',  'o',  'n',  'V',  'e',  'r',  's',  'i',  'o',  'n',  0x00,  //
        0x08, 0x00, 0x00, 0x00,                                            //     8
        0x00,                                                              //   end of "header"
        0x0A, 'n',  0x00,                                                  // "n": null
        0x08, 'o',  'k',  0x00, 0x01,                                      // "ok": true
        0x01, 'f',  0x00,                                                  // "f": double
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF8, 0x3F,                    //   1.5
        0x02, 's',  0x00, 0x03, 0x00, 0x00, 0x00, 'h',  'i',  0x00,        // "s": string of 3 bytes "hi\0"
        0x12, 'b',  'i',  'g',  0x00,                                      // "big": int64
        0x00, 0xF2, 0x05, 0x2A, 0x01, 0x00, 0x00, 0x00,                    //   5000000000
        0x04, 'l',  'i',  's',  't',  0x00,                                // "list": array
        0x15, 0x00, 0x00, 0x00,                                            //   21 bytes
        0x10, '0',  0x00, 0x01, 0x00, 0x00, 0x00,                          //   "0": int32 1
        0x02, '1',  0x00, 0x02, 0x00, 0x00, 0x00, 'a',  0x00,              //   "1": string "a"
        0x00,                                                              //   end of "list"
        0x00,                                                              // end of document
    };
    EXPECT_EQ(ToBson(SmallDocument()), expected);
    EXPECT_EQ(FromBson(expected), SmallDocument());
}

TEST(BsonLayout, EmptyObjectIsTheFiveByteDocument) {
    // Four length bytes and the terminator, the least a document can have.
    EXPECT_EQ(ToBson(Json::object()), (Bytes{0x05, 0x00, 0x00, 0x00, 0x00}));
}

// Reads what ToBson wrote with libbson's own iterator, without going through FromBson.
TEST(BsonLayout, LibbsonReadsTheWrittenDocumentWithTheExpectedTypes) {
    const Bytes bytes = ToBson(SmallDocument());
    // bson_init_static does not copy: the document is a view of `bytes`, which must stay alive and
    // unchanged while it is read.
    bson_t document;
    ASSERT_TRUE(bson_init_static(&document, bytes.data(), bytes.size()));
    size_t errorOffset = 0;
    ASSERT_TRUE(bson_validate(&document, BSON_VALIDATE_UTF8, &errorOffset));

    bson_iter_t iter;
    bson_iter_t found;
    ASSERT_TRUE(bson_iter_init(&iter, &document));
    ASSERT_TRUE(bson_iter_find_descendant(&iter, "header.saveDate", &found));
    ASSERT_EQ(bson_iter_type(&found), BSON_TYPE_DATE_TIME);
    EXPECT_EQ(bson_iter_date_time(&found), kSaveDateMs);

    // The search above moved the iterator to "header", so it is started again; otherwise the
    // lookup would begin after that member.
    ASSERT_TRUE(bson_iter_init(&iter, &document));
    ASSERT_TRUE(bson_iter_find_descendant(&iter, "header.serializationVersion", &found));
    ASSERT_EQ(bson_iter_type(&found), BSON_TYPE_INT32);
    EXPECT_EQ(bson_iter_int32(&found), 8);

    // Top-level members in the order they were written, each with its element type.
    const std::vector<std::pair<std::string, bson_type_t>> expected = {
        {"header", BSON_TYPE_DOCUMENT}, {"n", BSON_TYPE_NULL}, {"ok", BSON_TYPE_BOOL},
        {"f", BSON_TYPE_DOUBLE},        {"s", BSON_TYPE_UTF8}, {"big", BSON_TYPE_INT64},
        {"list", BSON_TYPE_ARRAY},
    };
    std::vector<std::pair<std::string, bson_type_t>> actual;
    ASSERT_TRUE(bson_iter_init(&iter, &document));
    while (bson_iter_next(&iter)) actual.emplace_back(bson_iter_key(&iter), bson_iter_type(&iter));
    EXPECT_EQ(actual, expected);

    ASSERT_TRUE(bson_iter_init_find(&iter, &document, "big"));
    EXPECT_EQ(bson_iter_int64(&iter), 5000000000LL);
    ASSERT_TRUE(bson_iter_init_find(&iter, &document, "f"));
    EXPECT_EQ(bson_iter_double(&iter), 1.5);
    ASSERT_TRUE(bson_iter_init_find(&iter, &document, "s"));
    uint32_t length = 0;
    EXPECT_STREQ(bson_iter_utf8(&iter, &length), "hi");
    ASSERT_TRUE(bson_iter_init_find(&iter, &document, "ok"));
    EXPECT_TRUE(bson_iter_bool(&iter));
}

// Writes the value as the only member of a document and reports the element type libbson sees. An
// unreadable result is recorded as a failure and yields BSON_TYPE_EOD, which none of the cases
// expects, so the caller's comparison fails too.
bson_type_t ElementTypeOf(const Json& value) {
    const Bytes bytes = ToBson(Json{{"v", value}});
    bson_t document;
    bson_iter_t iter;
    if (!bson_init_static(&document, bytes.data(), bytes.size()) ||
        !bson_iter_init_find(&iter, &document, "v")) {
        ADD_FAILURE() << "unreadable document";
        return BSON_TYPE_EOD;
    }
    return bson_iter_type(&iter);
}

TEST(BsonLayout, IntegersUseInt32WhenTheyFitAndInt64Otherwise) {
    // Held as 64-bit values so that the cases below can step one past each limit, to 2147483648
    // and -2147483649, without overflow.
    constexpr std::int64_t kInt32Max = std::numeric_limits<std::int32_t>::max();
    constexpr std::int64_t kInt32Min = std::numeric_limits<std::int32_t>::min();
    // The value decides the width, not the signedness of the Json number: an unsigned 7 is an
    // int32, while an unsigned 2147483648 needs an int64.
    const struct {
        Json value;
        bson_type_t type;
    } cases[] = {
        {0, BSON_TYPE_INT32},
        {-1, BSON_TYPE_INT32},
        {kInt32Max, BSON_TYPE_INT32},
        {kInt32Min, BSON_TYPE_INT32},
        {kInt32Max + 1, BSON_TYPE_INT64},
        {kInt32Min - 1, BSON_TYPE_INT64},
        {std::numeric_limits<std::int64_t>::max(), BSON_TYPE_INT64},
        {std::numeric_limits<std::int64_t>::min(), BSON_TYPE_INT64},
        {std::uint64_t{7}, BSON_TYPE_INT32},
        {std::uint64_t{kInt32Max} + 1, BSON_TYPE_INT64},
        {static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()), BSON_TYPE_INT64},
        {2.0, BSON_TYPE_DOUBLE},  // a whole-valued float stays a double
        {-0.0, BSON_TYPE_DOUBLE},
    };
    for (const auto& [value, type] : cases) EXPECT_EQ(ElementTypeOf(value), type) << value.dump();
}

TEST(BsonLayout, ArraysAreDocumentsKeyedByIndex) {
    const Bytes bytes = ToBson(Json{{"a", Json::array({true, false, nullptr})}});
    bson_t document;
    bson_iter_t iter;
    bson_iter_t item;
    ASSERT_TRUE(bson_init_static(&document, bytes.data(), bytes.size()));
    ASSERT_TRUE(bson_iter_init_find(&iter, &document, "a"));
    ASSERT_TRUE(BSON_ITER_HOLDS_ARRAY(&iter));
    // An array is stored as an embedded document, so its elements are reached by recursing, and
    // their keys are the decimal indexes as text.
    ASSERT_TRUE(bson_iter_recurse(&iter, &item));
    std::vector<std::string> keys;
    while (bson_iter_next(&item)) keys.emplace_back(bson_iter_key(&item));
    EXPECT_EQ(keys, (std::vector<std::string>{"0", "1", "2"}));
}

TEST(BsonLayout, UnsignedIntegersAboveTheInt64RangeAreRejected) {
    // This is 2 to the power 63, the smallest unsigned value that an int64 cannot hold. The second
    // check puts a too large value one level down, so the range has to be tested below the root as
    // well.
    const auto tooBig = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) + 1;
    EXPECT_THROW(ToBson(Json{{"v", tooBig}}), BsonError);
    EXPECT_THROW(ToBson(Json{{"deep", {{"v", std::numeric_limits<std::uint64_t>::max()}}}}), BsonError);
}

TEST(BsonLayout, ValuesWithoutABsonFormAreRejected) {
    // The explicit length in the NUL case keeps the whole key, where a plain literal would end at
    // "a". The last case sits in an object within an array within the root, so the check has to
    // follow both kinds of container.
    const Json cases[] = {
        Json::array({1, 2}),  // the root must be an object
        Json(5),
        Json("text"),
        Json(nullptr),
        MakeDateTime(DateTime{}),
        Json{{"bin", Json::binary({1, 2, 3})}},     // binary without subtype
        Json{{"bin", Json::binary({1, 2, 3}, 5)}},  // binary with another subtype
        Json{{"bin",
              Json::binary({1, 2, 3}, Serialization::DateTimeSubtype)}},  // date-time subtype, wrong size
        Json{{std::string("a\0b", 3), 1}},                                // NUL inside a key
        Json{{"s", "\xff"}},                                              // string not UTF-8
        Json{{"s", "\xc0\x80"}},                                          // overlong NUL
        Json{{"\xc3\x28", 1}},                                            // key not UTF-8
        Json{{"nested", Json::array({Json{{"s", "\xed\xa0\x80"}}})}},     // surrogate half, deep inside
    };
    for (const Json& value : cases) {
        EXPECT_THROW(ToBson(value), BsonError) << value.type_name();
    }
}

TEST(BsonLayout, ErrorsNameWhereTheProblemIs) {
    try {
        // The binary is the second item, after the 1, so the path ends in index 1: member names
        // and array positions are joined by dots.
        ToBson(Json{{"outer", {{"items", Json::array({1, Json::binary({9})})}}}});
        FAIL() << "expected a BsonError";
    } catch (const BsonError& error) {
        EXPECT_NE(std::string(error.what()).find("'outer.items.1'"), std::string::npos) << error.what();
    }
}

TEST(BsonLayout, WritingNestsUpToTheDepthLimit) {
    // Starts from one empty object and wraps it levels - 1 times, so nested(1) is {} and nested(3)
    // is {"a":{"a":{}}}.
    auto nested = [](int levels) {
        Json document = Json::object();
        for (int level = 1; level < levels; ++level) document = Json{{"a", std::move(document)}};
        return document;
    };
    const Bytes deepest = ToBson(nested(Serialization::MaxBsonDepth));
    EXPECT_EQ(deepest, NestedDocuments(Serialization::MaxBsonDepth));
    EXPECT_THROW(ToBson(nested(Serialization::MaxBsonDepth + 1)), BsonError);

    // Arrays count as levels too.
    Json arrays = Json::array();
    // One array exists already and the loop adds MaxBsonDepth - 2 around it. With the root object
    // that makes exactly MaxBsonDepth levels; the second check wraps once more and goes over by
    // one.
    for (int level = 2; level < Serialization::MaxBsonDepth; ++level)
        arrays = Json::array({std::move(arrays)});
    EXPECT_NO_THROW(ToBson(Json{{"a", arrays}}));
    EXPECT_THROW(ToBson(Json{{"a", Json::array({arrays})}}), BsonError);
}

}  // namespace
