#pragma once

#include <Brisendo.Saves/SaveValueTypes.h>

#include <cstddef>
#include <span>

namespace Brisendo::Saves {

using ByteView = std::span<const std::uint8_t>;

// Collects plain text and writes its AES-CBC cipher text (PKCS#7 padding) onto the target stream when
// the final block is flushed. The initialisation vector is already on the target when it is made.
class EncryptingStream {
public:
    EncryptingStream(Bytes key, Bytes iv, Bytes& target) : key_(std::move(key)), iv_(std::move(iv)), target_(&target) {}

    void Write(ByteView data);
    // Encrypts everything written and appends it, padded, to the target. Once only.
    void FlushFinalBlock();
    bool HasFlushedFinalBlock() const { return flushed_; }

private:
    Bytes key_;
    Bytes iv_;
    Bytes plain_;
    Bytes* target_;
    bool flushed_ = false;
};

// Reads the cipher text that follows the initialisation vector and decrypts it.
class DecryptingStream {
public:
    DecryptingStream(Bytes key, Bytes iv, ByteView rest) : key_(std::move(key)), iv_(std::move(iv)), rest_(rest) {}

    // Throws Crypto::CryptoError for cipher text that does not decrypt (length, padding).
    Bytes ReadToEnd();

private:
    Bytes key_;
    Bytes iv_;
    ByteView rest_;
};

// AES-128-CBC with PKCS#7 padding and keys derived with PBKDF2-HMAC-SHA1.
class EncryptionHelper {
public:
    static constexpr int Iterations = 1000;
    static constexpr int BlockSize = 128;  // bits

    // PBKDF2 over 1000 iterations, `sizeBytes` bytes out.
    static Bytes GenerateKey(ByteView keyData, ByteView saltData, int sizeBytes);

    // Writes a fresh random initialisation vector onto `stream` and returns the stream that encrypts
    // onto it. `keySize` is in bits and must match the key (128).
    static EncryptingStream Encryptor(ByteView key, Bytes& stream, int keySize);

    // Reads the initialisation vector (16 bytes) from the start of `stream` and returns the stream
    // that decrypts the rest. Throws std::invalid_argument when `stream` is shorter than a vector.
    static DecryptingStream Decryptor(ByteView key, ByteView stream, int keySize);
};

}  // namespace Brisendo::Saves
