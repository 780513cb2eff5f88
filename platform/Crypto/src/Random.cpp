#include <Crypto/Random.h>
#include <openssl/rand.h>

#include <algorithm>

#include "OpenSslError.h"

namespace Crypto {

Bytes RandomBytes(std::size_t count) {
    // RAND_bytes takes an int count; larger requests are filled in pieces.
    constexpr std::size_t kMaxPiece = std::size_t{1} << 30;
    Bytes output(count);
    for (std::size_t offset = 0; offset < count; offset += kMaxPiece) {
        const std::size_t piece = std::min(kMaxPiece, count - offset);
        if (RAND_bytes(output.data() + offset, static_cast<int>(piece)) != 1) {
            Detail::ThrowOpenSslError("the secure random generator failed");
        }
    }
    return output;
}

}  // namespace Crypto
