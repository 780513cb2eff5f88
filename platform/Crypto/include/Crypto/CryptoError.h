#pragma once

#include <stdexcept>
#include <string>

namespace Crypto {

// Every failure of this library: wrong key or vector sizes, cipher texts that do not decrypt (bad
// length, bad padding), and failures reported by OpenSSL itself.
class CryptoError : public std::runtime_error {
public:
    explicit CryptoError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace Crypto
