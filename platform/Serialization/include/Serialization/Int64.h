#pragma once

#include <Serialization/Json.h>

#include <cstdint>
#include <optional>

namespace Serialization {

// A whole number declared 64 bits wide. JSON numbers carry no width, and the binary encoding would
// otherwise pick the narrowest that holds the value; a member declared 64-bit must be an int64
// element in the file whatever its value, so that other readers of the format see the declared type.
// Like a date-time (DateTime.h) it is a Json binary value with a dedicated subtype, 8 bytes
// little-endian two's complement:
//   - the BSON codec writes it as an int64 element (and reads int64 elements back as plain integers,
//     which every integer reader accepts, as it accepts int32 elements where 64 bits are declared);
//   - ToText (JsonText.h) writes it as a plain number;
//   - the member readers (JsonMembers.h) accept it wherever they accept an integer.
inline constexpr std::uint64_t Int64Subtype = 0x12;  // the BSON element type of int64

Json MakeInt64(std::int64_t number);
bool IsInt64(const Json& value);
// The number held by a value made by MakeInt64; nothing for any other value.
std::optional<std::int64_t> ReadInt64(const Json& value);

}  // namespace Serialization
