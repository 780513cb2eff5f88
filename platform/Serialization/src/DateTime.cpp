/*
 * Supplies the current time, which can be held at a fixed moment for the whole process, and
 * converts date-times to and from their Json form: eight bytes in a binary value tagged with
 * DateTimeSubtype. MakeDateTime and ReadDateTime must agree on the byte order.
 */
#include <Serialization/DateTime.h>

#include <atomic>
#include <cstring>

namespace Serialization {

namespace {
// Milliseconds since the epoch of the held moment; meaningful while `held` is set.
std::atomic<std::int64_t> heldMilliseconds{0};
std::atomic<bool> held{false};
}  // namespace

DateTime NowUtc() {
    if (held.load(std::memory_order_acquire)) return DateTime{std::chrono::milliseconds{heldMilliseconds.load(std::memory_order_relaxed)}};
    return std::chrono::floor<std::chrono::milliseconds>(std::chrono::system_clock::now());
}

void SetHeldNowUtc(DateTime moment) {
    heldMilliseconds.store(moment.time_since_epoch().count(), std::memory_order_relaxed);
    // Stored last, with release order: a thread that sees the flag in NowUtc also sees the
    // milliseconds written before it.
    held.store(true, std::memory_order_release);
}

void ReleaseNowUtc() { held.store(false, std::memory_order_release); }

Json MakeDateTime(DateTime moment) {
    // Little-endian byte by byte, independent of the host's byte order.
    const auto count = static_cast<std::uint64_t>(moment.time_since_epoch().count());
    Json::binary_t::container_type bytes(8);
    // The lowest byte comes first: 258 gives 2, 1 and six zeros. Negative counts, before 1970,
    // survive as their two's complement bits.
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
    // Text is accepted too, since ToText writes date-times as ISO strings.
    if (value.is_string()) return ParseIsoString(value.get_ref<const std::string&>());
    return std::nullopt;
}

}  // namespace Serialization
