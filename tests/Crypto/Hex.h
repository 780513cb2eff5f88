/*
 * Turns literals in tests into byte buffers. Malformed hex throws instead of yielding a shortened
 * vector, so a typo cannot pass as test data.
 */
#pragma once

#include <Crypto/Bytes.h>

#include <stdexcept>
#include <string>
#include <string_view>

namespace CryptoTests {

// "2b7e15..." -> bytes; spaces are skipped so long vectors can be grouped by block.
inline Crypto::Bytes FromHex(std::string_view hex) {
    auto nibble = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        throw std::invalid_argument("not a hex digit");
    };
    Crypto::Bytes bytes;
    // -1 means no digit is waiting. For "2b", 2 is held, then 2 × 16 + 11 gives 43.
    int high = -1;
    for (char c : hex) {
        if (c == ' ') continue;
        if (high < 0) {
            high = nibble(c);
        } else {
            bytes.push_back(static_cast<std::uint8_t>(high * 16 + nibble(c)));
            high = -1;
        }
    }
    if (high >= 0) throw std::invalid_argument("odd number of hex digits");
    return bytes;
}

inline Crypto::Bytes FromText(std::string_view text) { return Crypto::Bytes(text.begin(), text.end()); }

}  // namespace CryptoTests
