#pragma once

#include <Crypto/Bytes.h>

#include <cstddef>

namespace Crypto {

// PBKDF2 (RFC 2898) with HMAC-SHA1 as the pseudo-random function: derives `outputSize` bytes from
// `password` and `salt` over `iterations` rounds. Either input may be empty.
// Throws CryptoError if `iterations` or `outputSize` is not positive.
Bytes Pbkdf2HmacSha1(ByteView password, ByteView salt, int iterations, std::size_t outputSize);

}  // namespace Crypto
