#pragma once

#include <Crypto/Bytes.h>

#include <cstddef>

namespace Crypto {

// `count` bytes from the operating system's cryptographically secure generator (through OpenSSL's
// default generator, which is safe to call from any thread). Throws CryptoError if the generator
// cannot deliver.
Bytes RandomBytes(std::size_t count);

}  // namespace Crypto
