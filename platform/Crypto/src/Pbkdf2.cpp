/*
 * Derives bytes from a password and salt in a single OpenSSL call, first checking that the sizes
 * fit the int parameters it takes.
 */
#include <Crypto/CryptoError.h>
#include <Crypto/Pbkdf2.h>
#include <openssl/evp.h>

#include <climits>
#include <string>

#include "OpenSslError.h"

namespace Crypto {

Bytes Pbkdf2HmacSha1(ByteView password, ByteView salt, int iterations, std::size_t outputSize) {
    if (iterations <= 0) {
        throw CryptoError("PBKDF2 needs a positive iteration count, got " + std::to_string(iterations));
    }
    if (outputSize == 0 || outputSize > INT_MAX) {
        throw CryptoError("PBKDF2 output size out of range: " + std::to_string(outputSize));
    }
    // Checked before the casts below: a password size of 4294967295 would typically become -1,
    // which OpenSSL reads as a request to measure the password with strlen.
    if (password.size() > INT_MAX || salt.size() > INT_MAX) {
        throw CryptoError("PBKDF2 password or salt too long");
    }

    // OpenSSL wants non-null pointers even for empty inputs.
    static constexpr std::uint8_t kNothing = 0;
    // An empty view may have a null data(). The length passed is still 0, so kNothing does not
    // enter the derivation.
    const auto* passwordData = password.empty() ? &kNothing : password.data();
    const auto* saltData = salt.empty() ? &kNothing : salt.data();

    Bytes output(outputSize);
    if (PKCS5_PBKDF2_HMAC(reinterpret_cast<const char*>(passwordData), static_cast<int>(password.size()),
                          saltData, static_cast<int>(salt.size()), iterations, EVP_sha1(),
                          static_cast<int>(output.size()), output.data()) != 1) {
        Detail::ThrowOpenSslError("PBKDF2-HMAC-SHA1 failed");
    }
    return output;
}

}  // namespace Crypto
