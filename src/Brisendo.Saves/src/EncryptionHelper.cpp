/*
 * Derives AES keys from key material with PBKDF2, and encrypts or decrypts bytes with AES-CBC. An
 * encrypted stream begins with its random initialisation vector in clear, followed by the cipher
 * text: Encryptor appends the vector, and Decryptor takes it off the front again. The encrypting
 * stream only gathers bytes on Write and encrypts them in FlushFinalBlock, so without that last
 * call the target holds nothing but the vector.
 */
#include <Brisendo.Saves/EncryptionHelper.h>
#include <Crypto/Aes.h>
#include <Crypto/Pbkdf2.h>
#include <Crypto/Random.h>

#include <stdexcept>
#include <string>

namespace Brisendo::Saves {
namespace {

constexpr std::size_t VectorSize = EncryptionHelper::BlockSize / 8;

void RequireKeySize(ByteView key, int keySize) {
    if (keySize != 128) throw std::invalid_argument("Unsupported AES key size: " + std::to_string(keySize) + " bits");
    // keySize counts bits and the key counts bytes: 16 * 8 = 128 passes, while a 32-byte key gives
    // 256 and is refused.
    if (key.size() * 8 != static_cast<std::size_t>(keySize)) {
        throw std::invalid_argument("The AES key has " + std::to_string(key.size()) + " bytes, not " + std::to_string(keySize / 8));
    }
}

}  // namespace

void EncryptingStream::Write(ByteView data) {
    if (flushed_) throw std::logic_error("The encrypting stream has already flushed its final block");
    plain_.insert(plain_.end(), data.begin(), data.end());
}

void EncryptingStream::FlushFinalBlock() {
    if (flushed_) throw std::logic_error("The encrypting stream has already flushed its final block");
    const Bytes cipher = Crypto::AesCbcEncrypt(key_, iv_, plain_);
    target_->insert(target_->end(), cipher.begin(), cipher.end());
    // Set last, so that a throw from the encryption leaves the stream open with its gathered
    // bytes.
    flushed_ = true;
}

Bytes DecryptingStream::ReadToEnd() { return Crypto::AesCbcDecrypt(key_, iv_, rest_); }

Bytes EncryptionHelper::GenerateKey(ByteView keyData, ByteView saltData, int sizeBytes) {
    if (sizeBytes <= 0) throw std::invalid_argument("A key needs a positive number of bytes");
    return Crypto::Pbkdf2HmacSha1(keyData, saltData, Iterations, static_cast<std::size_t>(sizeBytes));
}

EncryptingStream EncryptionHelper::Encryptor(ByteView key, Bytes& stream, int keySize) {
    RequireKeySize(key, keySize);
    Bytes iv = Crypto::RandomBytes(VectorSize);
    // The cipher text lands behind this vector only at the flush, so `stream` has to outlive the
    // returned object.
    stream.insert(stream.end(), iv.begin(), iv.end());
    return EncryptingStream(Bytes(key.begin(), key.end()), std::move(iv), stream);
}

DecryptingStream EncryptionHelper::Decryptor(ByteView key, ByteView stream, int keySize) {
    RequireKeySize(key, keySize);
    if (stream.size() < VectorSize) {
        throw std::invalid_argument("The data has " + std::to_string(stream.size()) + " bytes, fewer than an initialisation vector");
    }
    return DecryptingStream(Bytes(key.begin(), key.end()), Bytes(stream.begin(), stream.begin() + VectorSize), stream.subspan(VectorSize));
}

}  // namespace Brisendo::Saves
