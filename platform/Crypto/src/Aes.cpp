#include <Crypto/Aes.h>
#include <Crypto/CryptoError.h>
#include <openssl/evp.h>

#include <algorithm>
#include <memory>
#include <string>

#include "OpenSslError.h"

namespace Crypto {
namespace {

// EVP takes lengths as int; larger buffers are fed in pieces of this size.
constexpr std::size_t kMaxPiece = std::size_t{1} << 30;

struct CipherContextDeleter {
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextDeleter>;

void CheckKeyAndVector(ByteView key, ByteView iv) {
    if (key.size() != AesKeySize) {
        throw CryptoError("AES-128 key must be " + std::to_string(AesKeySize) + " bytes, got " +
                          std::to_string(key.size()));
    }
    if (iv.size() != AesBlockSize) {
        throw CryptoError("AES-CBC initialisation vector must be " + std::to_string(AesBlockSize) +
                          " bytes, got " + std::to_string(iv.size()));
    }
}

enum class Direction { Encrypt, Decrypt };

CipherContext StartCipher(Direction direction, ByteView key, ByteView iv) {
    CipherContext context(EVP_CIPHER_CTX_new());
    if (!context) Detail::ThrowOpenSslError("cannot allocate a cipher context");
    const int encrypt = direction == Direction::Encrypt ? 1 : 0;
    // PKCS#7 padding is EVP's default for block modes; it is set explicitly because the format
    // depends on it.
    if (EVP_CipherInit_ex(context.get(), EVP_aes_128_cbc(), nullptr, key.data(), iv.data(), encrypt) != 1 ||
        EVP_CIPHER_CTX_set_padding(context.get(), 1) != 1) {
        Detail::ThrowOpenSslError("cannot set up AES-128-CBC");
    }
    return context;
}

// Runs `input` through the started cipher, appending to `output` from `written` on, and returns the
// new count of bytes written. `output` must have room for the input plus one block.
std::size_t Feed(EVP_CIPHER_CTX* context, ByteView input, Bytes& output, std::size_t written) {
    for (std::size_t offset = 0; offset < input.size(); offset += kMaxPiece) {
        const std::size_t piece = std::min(kMaxPiece, input.size() - offset);
        int produced = 0;
        if (EVP_CipherUpdate(context, output.data() + written, &produced, input.data() + offset,
                             static_cast<int>(piece)) != 1) {
            Detail::ThrowOpenSslError("AES-128-CBC failed");
        }
        written += static_cast<std::size_t>(produced);
    }
    return written;
}

}  // namespace

Bytes AesCbcEncrypt(ByteView key, ByteView iv, ByteView plaintext) {
    CheckKeyAndVector(key, iv);
    CipherContext context = StartCipher(Direction::Encrypt, key, iv);

    Bytes output(plaintext.size() + AesBlockSize);
    std::size_t written = Feed(context.get(), plaintext, output, 0);
    int last = 0;
    if (EVP_CipherFinal_ex(context.get(), output.data() + written, &last) != 1) {
        Detail::ThrowOpenSslError("AES-128-CBC encryption failed");
    }
    output.resize(written + static_cast<std::size_t>(last));
    return output;
}

Bytes AesCbcDecrypt(ByteView key, ByteView iv, ByteView ciphertext) {
    CheckKeyAndVector(key, iv);
    if (ciphertext.empty() || ciphertext.size() % AesBlockSize != 0) {
        throw CryptoError("AES-128-CBC cipher text must be a positive multiple of " +
                          std::to_string(AesBlockSize) + " bytes, got " + std::to_string(ciphertext.size()));
    }
    CipherContext context = StartCipher(Direction::Decrypt, key, iv);

    Bytes output(ciphertext.size() + AesBlockSize);
    std::size_t written = Feed(context.get(), ciphertext, output, 0);
    int last = 0;
    if (EVP_CipherFinal_ex(context.get(), output.data() + written, &last) != 1) {
        // With the length checked above, the only way to fail here is a last block whose padding is
        // not PKCS#7, which is what a wrong key, a wrong vector or damaged data produce.
        Detail::ClearOpenSslErrors();
        throw CryptoError("AES-128-CBC decryption failed: bad padding (wrong key or damaged data)");
    }
    output.resize(written + static_cast<std::size_t>(last));
    return output;
}

}  // namespace Crypto
