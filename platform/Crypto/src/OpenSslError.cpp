/*
 * Turns OpenSSL's per-thread error queue into one exception message, or discards it.
 */
#include "OpenSslError.h"

#include <Crypto/CryptoError.h>
#include <openssl/err.h>

#include <array>

namespace Crypto::Detail {

[[noreturn]] void ThrowOpenSslError(const std::string& what) {
    std::string message = what;
    while (unsigned long code = ERR_get_error()) {
        std::array<char, 256> text{};
        ERR_error_string_n(code, text.data(), text.size());
        // The message equals `what` only before the first reason, giving "what: first; second".
        message += message == what ? ": " : "; ";
        message += text.data();
    }
    throw CryptoError(message);
}

void ClearOpenSslErrors() { ERR_clear_error(); }

}  // namespace Crypto::Detail
