/*
 * Converts UTF-16 little-endian bytes to UTF-8 in one pass, joining surrogate pairs into single
 * code points before encoding them.
 */
#include "Utf16Text.h"

namespace Brisendo::Saves::detail {
namespace {

// Picks the length by range: 0x20AC falls in the three-byte branch and becomes E2 82 AC.
// Surrogates are not checked here; the caller replaces them first.
void AppendUtf8(std::string& out, std::uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

constexpr std::uint32_t Replacement = 0xFFFD;

}  // namespace

std::string Utf16LeToUtf8(std::span<const std::uint8_t> bytes) {
    std::string out;
    out.reserve(bytes.size() / 2);
    const std::size_t units = bytes.size() / 2;
    const auto unitAt = [&](std::size_t i) -> std::uint32_t { return bytes[2 * i] | (static_cast<std::uint32_t>(bytes[2 * i + 1]) << 8); };
    for (std::size_t i = 0; i < units; ++i) {
        const std::uint32_t unit = unitAt(i);
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < units) {
            const std::uint32_t next = unitAt(i + 1);
            if (next >= 0xDC00 && next <= 0xDFFF) {
                // For example, D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. The extra ++i
                // then skips the low half, which would otherwise be read again as unpaired.
                AppendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (next - 0xDC00));
                ++i;
                continue;
            }
        }
        // After an unpaired high surrogate only that unit is replaced; the one following is
        // decoded on its own.
        AppendUtf8(out, unit >= 0xD800 && unit <= 0xDFFF ? Replacement : unit);
    }
    if (bytes.size() % 2 != 0) AppendUtf8(out, Replacement);
    return out;
}

}  // namespace Brisendo::Saves::detail
