#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace Brisendo::Saves::detail {

// UTF-16 little-endian bytes as UTF-8 text. Unpaired surrogates and an odd last byte become U+FFFD,
// so any input gives valid text.
std::string Utf16LeToUtf8(std::span<const std::uint8_t> bytes);

}  // namespace Brisendo::Saves::detail
