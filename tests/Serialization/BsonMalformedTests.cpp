/*
 * Feeds FromBson damaged or unsupported input and requires BsonError as the answer. Some inputs
 * are cut or altered copies of one valid document, some are written out byte by byte, and some are
 * built with libbson from element types that have no Json form. The nesting tests add inputs that
 * are well formed but too deep. The last test changes single bytes throughout the valid document
 * and accepts either a BsonError or a result that ToBson can write again.
 */
#include <Serialization/Bson.h>
#include <Serialization/DateTime.h>
#include <gtest/gtest.h>

#include <string>

#include "BsonBytes.h"

namespace {

using namespace SerializationTests;
using Serialization::BsonError;
using Serialization::DateTime;
using Serialization::FromBson;
using Serialization::Json;
using Serialization::MakeDateTime;
using Serialization::ToBson;

// Mixes nested objects, an array and several element types, so that cuts and changes land in many
// different structures. The two-byte character in "Name" lets them fall inside a UTF-8 sequence as
// well.
Bytes ValidDocument() {
    return ToBson({{"header",
                    {{"saveDate", MakeDateTime(DateTime{std::chrono::milliseconds{1714557600123}})},
                     {"serializationVersion", 8}}},
                   {"Wallet", {{"Coins", 12.5}, {"Spent", 3}, {"Name", "caf\xc3\xa9"}}},
                   {"List", Json::array({1, 5000000000LL, true, nullptr})}});
}

TEST(BsonMalformed, InputsTooShortToBeADocument) {
    // Five bytes are the least a document can have. The third input declares five but has four;
    // the last has five but declares four.
    for (const Bytes& bytes : {Bytes{}, Bytes{0}, Bytes{5, 0, 0, 0}, Bytes{4, 0, 0, 0, 0}}) {
        EXPECT_THROW(FromBson(bytes), BsonError) << bytes.size() << " bytes";
    }
}

TEST(BsonMalformed, EveryTruncationOfAValidDocument) {
    const Bytes valid = ValidDocument();
    // Without this check, a reader that refused everything would pass the loop below.
    ASSERT_NO_THROW(FromBson(valid));
    for (std::size_t length = 0; length < valid.size(); ++length) {
        EXPECT_THROW(FromBson(Bytes(valid.begin(), valid.begin() + length)), BsonError)
            << "length " << length;
    }
}

TEST(BsonMalformed, LengthFieldThatDoesNotMatchTheInput) {
    const Bytes valid = ValidDocument();

    Bytes longer = valid;
    longer.push_back(0);  // one byte of trailing data
    EXPECT_THROW(FromBson(longer), BsonError);

    for (int delta : {-1, 1, 1000}) {
        Bytes changed = valid;
        const auto declared = static_cast<std::int32_t>(valid.size()) + delta;
        for (int i = 0; i < 4; ++i)
            changed[i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(declared) >> (8 * i));
        EXPECT_THROW(FromBson(changed), BsonError) << "delta " << delta;
    }

    Bytes unterminated = valid;
    // The length field is still right here, so only the missing terminator can give the error.
    unterminated.back() = 1;
    EXPECT_THROW(FromBson(unterminated), BsonError);
}

// Documents that are wrong inside, each written out by hand.
TEST(BsonMalformed, CorruptElements) {
    // Document supplies a correct outer length and the final zero, so the fault lies in the
    // elements alone. That zero can take part in a case: in "key without terminator" it ends the
    // key "abc" and leaves no byte to end the document. In "embedded document whose inside
    // overruns it" the inner 8 bytes are the length, an int32 tag, the key "x" with its NUL and
    // one zero, which leaves no room for a four-byte value.
    const struct {
        const char* what;
        Bytes bytes;
    } cases[] = {
        {"unknown type byte", Document({0x7E, 'a', 0, 1, 2, 3, 4})},
        {"type byte 0x20", Document({0x20, 'a', 0})},
        {"end marker before the end", Document({0x0A, 'a', 0, 0, 0, 0, 0})},
        {"key without terminator", Document({0x0A, 'a', 'b', 'c'})},
        {"boolean that is neither 0 nor 1", Document({0x08, 'a', 0, 2})},
        {"int32 cut short", Document({0x10, 'a', 0, 1, 2})},
        {"double cut short", Document({0x01, 'a', 0, 1, 2, 3, 4, 5})},
        {"string length zero", Document({0x02, 'a', 0, 0, 0, 0, 0})},
        {"string length beyond the document", Document({0x02, 'a', 0, 0x40, 0, 0, 0, 'x', 0})},
        {"string without its NUL", Document({0x02, 'a', 0, 2, 0, 0, 0, 'x', 'y'})},
        {"string that is not UTF-8", Document({0x02, 'a', 0, 2, 0, 0, 0, 0xFF, 0})},
        {"string with an overlong NUL", Document({0x02, 'a', 0, 3, 0, 0, 0, 0xC0, 0x80, 0})},
        {"key that is not UTF-8", Document({0x0A, 0xC3, 0x28, 0})},
        {"embedded document of 4 bytes", Document({0x03, 'd', 0, 4, 0, 0, 0})},
        {"embedded document longer than its parent", Document({0x03, 'd', 0, 0x50, 0, 0, 0, 0})},
        {"embedded document not terminated", Document({0x03, 'd', 0, 6, 0, 0, 0, 0x0A, 'x'})},
        {"embedded document whose inside overruns it", Document({0x03, 'd', 0, 8, 0, 0, 0, 0x10, 'x', 0, 0})},
        {"array with a bad element", Document({0x04, 'l', 0, 9, 0, 0, 0, 0x08, '0', 0, 7, 0})},
    };
    for (const auto& [what, bytes] : cases) {
        EXPECT_THROW(FromBson(bytes), BsonError) << what;
    }
}

// Valid BSON, but of element types that have no Json form here.
TEST(BsonMalformed, UnsupportedElementTypes) {
    using Append = void (*)(bson_t*);
    // Each function adds one element named "v"; the -1 after the name tells libbson to measure the
    // string itself.
    const Append appenders[] = {
        [](bson_t* d) { bson_append_binary(d, "v", -1, BSON_SUBTYPE_BINARY, (const uint8_t*)"ab", 2); },
        [](bson_t* d) { bson_append_undefined(d, "v", -1); },
        [](bson_t* d) {
            bson_oid_t oid;
            bson_oid_init_from_string(&oid, "507f1f77bcf86cd799439011");
            bson_append_oid(d, "v", -1, &oid);
        },
        [](bson_t* d) { bson_append_regex(d, "v", -1, "^a", "i"); },
        [](bson_t* d) { bson_append_code(d, "v", -1, "x=1"); },
        [](bson_t* d) { bson_append_symbol(d, "v", -1, "sym", -1); },
        [](bson_t* d) { bson_append_timestamp(d, "v", -1, 1, 2); },
        [](bson_t* d) {
            bson_decimal128_t value;
            bson_decimal128_from_string("1.5", &value);
            bson_append_decimal128(d, "v", -1, &value);
        },
        [](bson_t* d) { bson_append_minkey(d, "v", -1); },
        [](bson_t* d) { bson_append_maxkey(d, "v", -1); },
    };
    for (std::size_t i = 0; i < std::size(appenders); ++i) {
        OwnedBson document;
        bson_t child;
        // The element goes into an embedded document, so it must be refused below the root too.
        // The child has to be closed before the parent's bytes are taken, because closing it
        // completes the parent.
        bson_append_document_begin(document.get(), "inner", -1, &child);
        appenders[i](&child);
        bson_append_document_end(document.get(), &child);
        EXPECT_THROW(FromBson(BytesOf(document.get())), BsonError) << "case " << i;
    }
}

TEST(BsonMalformed, NestingBeyondTheLimitIsAnErrorNotACrash) {
    // One level over the limit. The deeper input below has about 1.6 million bytes with consistent
    // lengths, so depth is the only reason to refuse it.
    EXPECT_THROW(FromBson(NestedDocuments(Serialization::MaxBsonDepth + 1)), BsonError);
    // Deep enough to exhaust the stack of a reader (or validator) that recursed without a limit.
    EXPECT_THROW(FromBson(NestedDocuments(200000)), BsonError);
}

TEST(BsonMalformed, NestingErrorSaysSo) {
    try {
        FromBson(NestedDocuments(Serialization::MaxBsonDepth + 1));
        FAIL() << "expected a BsonError";
    } catch (const BsonError& error) {
        // The limit is spelled out in this text, so a change of MaxBsonDepth needs a change here.
        EXPECT_NE(std::string(error.what()).find("deeper than 100"), std::string::npos) << error.what();
    }
}

// Every single-byte change of a valid document either reads as some document or is a BsonError,
// and whatever reads can be written again.
TEST(BsonMalformed, DamagedBytesNeverEscapeAsAnythingButBsonError) {
    const Bytes valid = ValidDocument();
    for (std::size_t position = 0; position < valid.size(); ++position) {
        // No mask is zero, so the byte really changes. The result can still be valid: 0x10 ^ 0x02
        // turns an int32 tag into an int64 tag, and a letter in a key may just become another
        // letter.
        for (std::uint8_t mask : {0x01, 0x02, 0x10, 0x80, 0xFF}) {
            Bytes damaged = valid;
            damaged[position] ^= mask;
            try {
                const Json read = FromBson(damaged);
                // Writing again checks that the reader lets in nothing the writer refuses, such as
                // text that is not UTF-8.
                EXPECT_NO_THROW(ToBson(read)) << "position " << position << " mask " << int(mask);
            } catch (const BsonError&) {
            } catch (const std::exception& other) {
                ADD_FAILURE() << "position " << position << " mask " << int(mask) << ": " << other.what();
            }
        }
    }
}

}  // namespace
