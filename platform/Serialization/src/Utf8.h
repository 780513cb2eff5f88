#pragma once

#include <bson/bson.h>

#include <string_view>

namespace Serialization::Detail {

// Whether `text` is well-formed UTF-8. NUL characters are allowed (BSON strings carry their length),
// but only as the single byte 0: libbson's own "allow NUL" mode also lets the overlong two-byte form
// through, which is not UTF-8 and which JSON writers reject later.
inline bool IsValidUtf8(std::string_view text) {
    std::size_t start = 0;
    while (true) {
        const std::size_t nul = text.find('\0', start);
        const std::string_view piece = text.substr(start, nul == std::string_view::npos ? nul : nul - start);
        if (!bson_utf8_validate(piece.data(), piece.size(), false)) return false;
        if (nul == std::string_view::npos) return true;
        start = nul + 1;
    }
}

}  // namespace Serialization::Detail
