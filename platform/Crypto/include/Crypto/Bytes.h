#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace Crypto {

// Owned bytes (keys, vectors, cipher and plain texts) and a read-only view of somebody else's bytes.
using Bytes = std::vector<std::uint8_t>;
using ByteView = std::span<const std::uint8_t>;

}  // namespace Crypto
