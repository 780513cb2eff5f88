#pragma once

#include <Serialization/Json.h>

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace Serialization {

// Every failure of the BSON codec: a value that has no BSON form, and input that is not a valid
// BSON document.
class BsonError : public std::runtime_error {
public:
    explicit BsonError(const std::string& message) : std::runtime_error(message) {}
};

// How deeply documents and arrays may nest, the root document counting as the first level. Enforced
// on both sides, so that whatever is written can be read back, and hostile input cannot exhaust the
// stack.
inline constexpr int MaxBsonDepth = 100;

// Encodes a Json object as one BSON document. Members keep their order.
//   integer that fits in 32 bits -> int32 (0x10); other integers -> int64 (0x12)
//   floating point -> double (0x01)      string -> string (0x02), must be valid UTF-8
//   boolean -> boolean (0x08)            null -> null (0x0A)
//   object -> embedded document (0x03)   array -> array (0x04), keys "0", "1", ...
//   date-time (DateTime.h) -> UTC date-time (0x09), milliseconds since the epoch
// Throws BsonError if `object` is not an object, nests deeper than MaxBsonDepth, holds an unsigned
// integer above the int64 range, a binary value that is not a date-time, a key containing a NUL
// character, a key or string that is not valid UTF-8, or is too large for BSON (2 GiB).
std::vector<std::uint8_t> ToBson(const Json& object);

// Decodes one BSON document, which must fill `bytes` exactly. The element types above are read
// back as the same kinds: int32 and int64 as integers, doubles as floating point (also when their
// value is whole), UTC date-times as date-times. Members keep their order; of members repeating a
// key within one document, the last value is kept at the place of the first.
// Throws BsonError for anything that is not a valid document (too short, length fields that do not
// match, unknown element types, strings or keys that are not valid UTF-8, ...), for nesting deeper
// than MaxBsonDepth, and for valid element types that have no Json form here (binary, object id,
// regular expression, timestamp, decimal128, JavaScript code, min/max key, undefined, ...).
Json FromBson(std::span<const std::uint8_t> bytes);

}  // namespace Serialization
