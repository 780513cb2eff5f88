#pragma once

#include <string>

namespace Crypto::Detail {

// Throws CryptoError with `what` followed by OpenSSL's queued reasons for the last failure on this
// thread; the queue is emptied so that the next call starts clean.
[[noreturn]] void ThrowOpenSslError(const std::string& what);

// Empties this thread's OpenSSL error queue after a failure that is reported without its reasons.
void ClearOpenSslErrors();

}  // namespace Crypto::Detail
