/*
 * Turns the bytes of one BSON document into a Json value, or throws BsonError. FromBson checks the
 * outer length and terminator, ReadContainer then steps through the elements, ReadValue converts
 * each one, and ReadNested opens an embedded document or array and hands it back to ReadContainer.
 * The bson_t objects are only views into the caller's bytes, while the Json result holds copies
 * and does not depend on the input afterwards.
 */
#include <Serialization/Bson.h>
#include <Serialization/DateTime.h>
#include <bson/bson.h>

#include <climits>
#include <cstdio>
#include <cstring>

#include "BsonPath.h"
#include "Utf8.h"

namespace Serialization {
namespace {

using Detail::BsonPath;

enum class Container { Document, Array };

Json ReadContainer(const bson_t& document, Container kind, int depth, const BsonPath& path);

// The mask keeps one byte, so the text is four characters, as in 0x05, and fits the buffer with
// its NUL.
std::string TypeByte(bson_type_t type) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%02X", static_cast<unsigned>(type) & 0xFFu);
    return text;
}

Json ReadNested(const bson_iter_t& element, int depth, const BsonPath& path) {
    // `depth` is the level of the container that holds this element, with the root at 1. A
    // container at level MaxBsonDepth may therefore hold plain values but no further container.
    // Checking before the descent keeps the recursion bounded.
    if (depth >= MaxBsonDepth) {
        throw BsonError("BSON nests deeper than " + std::to_string(MaxBsonDepth) + " levels at " +
                        path.ToString());
    }
    const bool array = bson_iter_type(&element) == BSON_TYPE_ARRAY;
    std::uint32_t length = 0;
    const std::uint8_t* data = nullptr;
    if (array) {
        bson_iter_array(&element, &length, &data);
    } else {
        bson_iter_document(&element, &length, &data);
    }
    // The iterator has checked that the element lies inside its parent; whether it is a document of
    // its own (length field, terminator) is checked here, as libbson's validation skips over nested
    // documents that are not.
    bson_t child;
    if (data == nullptr || !bson_init_static(&child, data, length)) {
        throw BsonError("malformed BSON: embedded " + std::string(array ? "array" : "document") + " at " +
                        path.ToString() + " is not a valid document");
    }
    return ReadContainer(child, array ? Container::Array : Container::Document, depth + 1, path);
}

Json ReadValue(const bson_iter_t& element, int depth, const BsonPath& path) {
    const bson_type_t type = bson_iter_type(&element);
    switch (type) {
        case BSON_TYPE_DOUBLE:
            return bson_iter_double(&element);
        case BSON_TYPE_UTF8: {
            std::uint32_t length = 0;
            const char* text = bson_iter_utf8(&element, &length);
            // The length comes from the element rather than from a search for a terminator, so a
            // NUL inside the string does not cut it short.
            const std::string_view value(text, length);
            if (!Detail::IsValidUtf8(value)) {
                throw BsonError("malformed BSON: string at " + path.ToString() + " is not valid UTF-8");
            }
            return std::string(value);
        }
        case BSON_TYPE_DOCUMENT:
        case BSON_TYPE_ARRAY:
            return ReadNested(element, depth, path);
        case BSON_TYPE_BOOL:
            return bson_iter_bool(&element);
        case BSON_TYPE_DATE_TIME:
            return MakeDateTime(DateTime{std::chrono::milliseconds{bson_iter_date_time(&element)}});
        case BSON_TYPE_NULL:
            return nullptr;
        // Both widths become a 64-bit Json integer, so the stored width is lost: a plain 5 read
        // from an int64 is written back by ToBson as an int32.
        case BSON_TYPE_INT32:
            return static_cast<std::int64_t>(bson_iter_int32(&element));
        case BSON_TYPE_INT64:
            return static_cast<std::int64_t>(bson_iter_int64(&element));
        // Types without a case of their own, such as binary (0x05), leave the switch and are
        // refused by name of their type byte.
        default:
            break;
    }
    throw BsonError("BSON element type " + TypeByte(type) + " at " + path.ToString() + " is not supported");
}

Json ReadContainer(const bson_t& document, Container kind, int depth, const BsonPath& path) {
    Json result = kind == Container::Array ? Json::array() : Json::object();
    bson_iter_t element;
    if (!bson_iter_init(&element, &document)) {
        throw BsonError("malformed BSON: document at " + path.ToString() + " is too short");
    }
    // The iterator stops early at corrupt data without saying so; the validation of the whole
    // document after reading reports that case.
    while (bson_iter_next(&element)) {
        const std::string_view key = bson_iter_key(&element);
        if (!Detail::IsValidUtf8(key)) {
            throw BsonError("malformed BSON: a key in " + path.ToString() + " is not valid UTF-8");
        }
        // The temporary path node lives until the end of this statement, so nested reads can point
        // to it as their parent.
        Json value = ReadValue(element, depth, BsonPath{&path, key});
        // The stored keys of an array serve only for error messages; the items keep the order in
        // which they appear.
        if (kind == Container::Array) {
            result.push_back(std::move(value));
        } else {
            // If a key occurs twice, the later value replaces the earlier one.
            result[std::string(key)] = std::move(value);
        }
    }
    return result;
}

}  // namespace

Json FromBson(std::span<const std::uint8_t> bytes) {
    // Four length bytes and the closing zero byte make the smallest document. The copy of the
    // length below relies on this check.
    if (bytes.size() < 5) {
        throw BsonError("malformed BSON: " + std::to_string(bytes.size()) +
                        " bytes cannot hold a document (at least 5 are needed)");
    }
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) throw BsonError("malformed BSON: input too large");

    std::uint32_t declared = 0;
    // Copied rather than read through a cast pointer, as the input need not be aligned. The length
    // is little-endian: 16 00 00 00 in hexadecimal means 22 bytes.
    std::memcpy(&declared, bytes.data(), sizeof declared);
    declared = BSON_UINT32_FROM_LE(declared);
    // Equality refuses both a truncated input and one with bytes left over after the document.
    if (declared != bytes.size()) {
        throw BsonError("malformed BSON: the document says it is " + std::to_string(declared) +
                        " bytes long, the input has " + std::to_string(bytes.size()));
    }
    bson_t root;
    if (!bson_init_static(&root, bytes.data(), bytes.size())) {
        throw BsonError("malformed BSON: the document does not end with a zero byte");
    }

    // Reading first bounds the nesting (libbson's validation recurses without a limit); then the
    // whole document is validated before it is handed out.
    Json result = ReadContainer(root, Container::Document, 1, BsonPath{});

    // NUL characters inside strings are allowed, in line with what ReadValue accepts.
    constexpr auto kValidation =
        static_cast<bson_validate_flags_t>(BSON_VALIDATE_UTF8 | BSON_VALIDATE_UTF8_ALLOW_NULL);
    bson_error_t error;
    if (!bson_validate_with_error(&root, kValidation, &error)) {
        throw BsonError(std::string("malformed BSON: ") + error.message);
    }
    return result;
}

}  // namespace Serialization
