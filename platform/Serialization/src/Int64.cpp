/*
 * Carries a 64-bit integer through Json as eight little-endian bytes in a binary value tagged with
 * Int64Subtype, which sets it apart from plain numbers and date-times.
 */
#include <Serialization/Int64.h>

namespace Serialization {

Json MakeInt64(std::int64_t number) {
    const auto bits = static_cast<std::uint64_t>(number);
    Json::binary_t::container_type bytes(8);
    for (std::size_t i = 0; i < 8; ++i) bytes[i] = static_cast<std::uint8_t>(bits >> (8 * i));
    return Json::binary(std::move(bytes), Int64Subtype);
}

bool IsInt64(const Json& value) {
    if (!value.is_binary()) return false;
    const Json::binary_t& binary = value.get_binary();
    return binary.has_subtype() && binary.subtype() == Int64Subtype && binary.size() == 8;
}

std::optional<std::int64_t> ReadInt64(const Json& value) {
    // Plain Json numbers also give nullopt here; only the tagged form with exactly eight bytes is
    // read.
    if (!IsInt64(value)) return std::nullopt;
    const Json::binary_t& binary = value.get_binary();
    std::uint64_t bits = 0;
    for (std::size_t i = 0; i < 8; ++i) bits |= static_cast<std::uint64_t>(binary[i]) << (8 * i);
    return static_cast<std::int64_t>(bits);
}

}  // namespace Serialization
