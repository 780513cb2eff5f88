#pragma once

#include <Serialization/Json.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Serialization {

// A moment in UTC with millisecond precision: milliseconds since 1970-01-01T00:00:00Z, the way BSON
// stores its UTC date-time elements. Being a system-clock time point, it subtracts to a duration and
// compares as expected; DateTime{std::chrono::milliseconds{n}} and time_since_epoch().count() convert
// from and to the raw count.
using DateTime = std::chrono::sys_time<std::chrono::milliseconds>;

// The current UTC time, truncated (toward the past) to whole milliseconds; the held moment instead
// while one is set below.
DateTime NowUtc();

// A host that steps simulated time holds the clock: from SetHeldNowUtc on, NowUtc answers the moment
// last set (from any thread), so that the dates in saves and everything timed by them follow the
// simulated frames, not the machine. ReleaseNowUtc gives the wall clock back.
void SetHeldNowUtc(DateTime moment);
void ReleaseNowUtc();

// ---- Date-times inside a Json document -------------------------------------------------------
//
// JSON has no date-time kind, but documents need one that the binary encoding writes as a UTC
// date-time element and reads back as the same kind. It is a Json binary value whose subtype is
// DateTimeSubtype and whose 8 bytes are the millisecond count, little-endian, two's complement.
//   - The BSON codec (Bson.h) writes it as a UTC date-time element and reads such elements back as it.
//   - ToText (JsonText.h) writes it as ISO 8601 text in UTC, "2024-05-01T10:00:00.123Z".
//   - A document parsed from JSON text therefore holds such moments as strings; ReadDateTime accepts
//     both forms, so code that reads a date-time member works on either document.
inline constexpr std::uint64_t DateTimeSubtype = 0x09;  // the BSON element type of UTC date-times

Json MakeDateTime(DateTime moment);

// True for a value made by MakeDateTime (not for ISO text).
bool IsDateTime(const Json& value);

// The moment held by `value`: a date-time made by MakeDateTime, or a string that ParseIsoString
// accepts. Nothing for any other value.
std::optional<DateTime> ReadDateTime(const Json& value);

// ---- ISO 8601 text ---------------------------------------------------------------------------

// "YYYY-MM-DDTHH:MM:SS.mmmZ", always with three fraction digits. Years outside 0000-9999 are written
// in the expanded form with a sign and at least six digits ("+012345-01-01T00:00:00.000Z",
// "-000001-12-31T23:59:59.999Z").
std::string ToIsoString(DateTime moment);

// Reads "YYYY-MM-DDTHH:MM:SS[.fraction][Z|+hh:mm|-hh:mm]", also the expanded year form above. The
// fraction may have any number of digits; digits beyond milliseconds are dropped. Offsets are
// converted to UTC; a time without a zone designator is read as UTC.
// Nothing for anything else, for dates that do not exist (2023-02-29), for times out of range
// (24:00, leap seconds) and for moments outside the range of DateTime.
std::optional<DateTime> ParseIsoString(std::string_view text);

}  // namespace Serialization
