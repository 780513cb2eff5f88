#include <Serialization/DateTime.h>

#include <cstring>

namespace Serialization {

DateTime NowUtc() { return std::chrono::floor<std::chrono::milliseconds>(std::chrono::system_clock::now()); }

Json MakeDateTime(DateTime moment) {
    // Little-endian byte by byte, independent of the host's byte order.
    const auto count = static_cast<std::uint64_t>(moment.time_since_epoch().count());
    Json::binary_t::container_type bytes(8);
    for (std::size_t i = 0; i < 8; ++i) bytes[i] = static_cast<std::uint8_t>(count >> (8 * i));
    return Json::binary(std::move(bytes), DateTimeSubtype);
}

bool IsDateTime(const Json& value) {
    if (!value.is_binary()) return false;
    const Json::binary_t& binary = value.get_binary();
    return binary.has_subtype() && binary.subtype() == DateTimeSubtype && binary.size() == 8;
}

std::optional<DateTime> ReadDateTime(const Json& value) {
    if (IsDateTime(value)) {
        const Json::binary_t& bytes = value.get_binary();
        std::uint64_t count = 0;
        for (std::size_t i = 0; i < 8; ++i) count |= std::uint64_t{bytes[i]} << (8 * i);
        return DateTime{std::chrono::milliseconds{static_cast<std::int64_t>(count)}};
    }
    if (value.is_string()) return ParseIsoString(value.get_ref<const std::string&>());
    return std::nullopt;
}

}  // namespace Serialization
