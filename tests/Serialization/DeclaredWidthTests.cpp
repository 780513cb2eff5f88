// Integer width in the binary form follows the member's declared type, not the value.
#include <Serialization/Bson.h>
#include <Serialization/JsonMembers.h>
#include <Serialization/JsonText.h>
#include <bson/bson.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace {

using Serialization::Json;

// Has one member for each case of interest: 32 and 64 bits signed, an unsigned type whose upper
// half needs 64 bits, and a type narrower than either binary width.
struct Widths {
    std::int32_t narrow = 0;
    std::int64_t wide = 0;
    std::uint32_t unsignedNarrow = 0;
    std::int16_t small = 0;
    // The order of this tuple is the order of the keys in the text form, which the first test
    // compares literally.
    static constexpr auto JsonMembers() {
        return std::tuple{Serialization::Member("narrow", &Widths::narrow), Serialization::Member("wide", &Widths::wide),
                          Serialization::Member("unsignedNarrow", &Widths::unsignedNarrow), Serialization::Member("small", &Widths::small)};
    }
};

// Maps each top-level key to the type of its element. The keys are copied into the map, so the
// result does not depend on the bytes afterwards.
std::map<std::string, bson_type_t> ElementTypes(const std::vector<std::uint8_t>& bytes) {
    bson_t document;
    bson_iter_t iter;
    std::map<std::string, bson_type_t> types;
    // bson_init_static reads the caller's bytes in place without copying them. Bytes that are no
    // valid document give an empty map, and the at() calls in the test then throw and fail it.
    if (!bson_init_static(&document, bytes.data(), bytes.size()) || !bson_iter_init(&iter, &document)) return types;
    while (bson_iter_next(&iter)) types[bson_iter_key(&iter)] = bson_iter_type(&iter);
    return types;
}

TEST(DeclaredWidth, SixtyFourBitMembersAreInt64WhateverTheirValue) {
    // Each member holds 5, which fits any width, so a difference in element type can only come
    // from the declaration.
    Widths values;
    values.narrow = 5;
    values.wide = 5;
    values.unsignedNarrow = 5;
    values.small = 5;
    const Json json = Serialization::ToJson(values);
    const auto types = ElementTypes(Serialization::ToBson(json));
    EXPECT_EQ(types.at("narrow"), BSON_TYPE_INT32);
    EXPECT_EQ(types.at("wide"), BSON_TYPE_INT64);
    EXPECT_EQ(types.at("unsignedNarrow"), BSON_TYPE_INT64);  // int32 cannot hold every such value
    EXPECT_EQ(types.at("small"), BSON_TYPE_INT32);
    // The text form shows plain numbers.
    EXPECT_EQ(Serialization::ToText(json), R"({"narrow":5,"wide":5,"unsignedNarrow":5,"small":5})");
}

TEST(DeclaredWidth, ReadersTakeEitherWidthWhereSixtyFourBitsAreDeclared) {
    // Files written before the width followed the declaration hold int32 elements for small values.
    bson_t* written = bson_new();
    BSON_APPEND_INT32(written, "narrow", -3);
    BSON_APPEND_INT32(written, "wide", 7);
    // 4000000000 is above the int32 limit of 2147483647 but below the uint32 limit of 4294967295,
    // so it needs an int64 element and still fits the member.
    BSON_APPEND_INT64(written, "unsignedNarrow", 4000000000LL);
    // The opposite mismatch: a wide element for a 16-bit member, accepted because 12 fits.
    BSON_APPEND_INT64(written, "small", 12);
    // The bytes must be copied out first, because bson_destroy frees the buffer that bson_get_data
    // points into.
    const std::vector<std::uint8_t> bytes(bson_get_data(written), bson_get_data(written) + written->len);
    bson_destroy(written);
    const auto read = Serialization::FromJson<Widths>(Serialization::FromBson(bytes));
    EXPECT_EQ(read.narrow, -3);
    EXPECT_EQ(read.wide, 7);
    EXPECT_EQ(read.unsignedNarrow, 4000000000u);
    EXPECT_EQ(read.small, 12);

    // And a document made in memory reads back directly, the extremes included.
    Widths extremes;
    extremes.wide = std::numeric_limits<std::int64_t>::min();
    extremes.unsignedNarrow = std::numeric_limits<std::uint32_t>::max();
    const auto again = Serialization::FromJson<Widths>(Serialization::ToJson(extremes));
    EXPECT_EQ(again.wide, extremes.wide);
    EXPECT_EQ(again.unsignedNarrow, extremes.unsignedNarrow);
    // The same values once more through actual bytes, so the lowest int64 must survive encoding
    // and decoding as well as the conversion in memory.
    const auto viaBson = Serialization::FromJson<Widths>(Serialization::FromBson(Serialization::ToBson(Serialization::ToJson(extremes))));
    EXPECT_EQ(viaBson.wide, extremes.wide);
}

}  // namespace
