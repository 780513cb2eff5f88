#pragma once

#include <Crypto/Bytes.h>

#include <cstddef>

namespace Crypto {

// AES with a 128-bit key in CBC mode, PKCS#7 padding. Both operations are one-shot over whole
// buffers and keep no state between calls, so any number of threads may use them at once.

inline constexpr std::size_t AesKeySize = 16;    // bytes (128 bits)
inline constexpr std::size_t AesBlockSize = 16;  // bytes; also the size of the initialisation vector

// Encrypts `plaintext` (any length, also empty) under `key` (AesKeySize bytes) and `iv`
// (AesBlockSize bytes). The result is the cipher text only (the vector is not prepended), always a
// positive multiple of AesBlockSize: padding adds 1 to 16 bytes.
// Throws CryptoError if the key or the vector has the wrong size.
Bytes AesCbcEncrypt(ByteView key, ByteView iv, ByteView plaintext);

// Reverses AesCbcEncrypt. Throws CryptoError if the key or the vector has the wrong size, if
// `ciphertext` is empty or not a multiple of AesBlockSize, or if the padding of the last block is not
// valid PKCS#7 (which is also what a wrong key or vector usually produces).
Bytes AesCbcDecrypt(ByteView key, ByteView iv, ByteView ciphertext);

}  // namespace Crypto
