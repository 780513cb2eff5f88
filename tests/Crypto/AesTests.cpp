#include <Crypto/Aes.h>
#include <Crypto/CryptoError.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "Hex.h"

namespace {

using Crypto::AesCbcDecrypt;
using Crypto::AesCbcEncrypt;
using Crypto::Bytes;
using Crypto::CryptoError;
using CryptoTests::FromHex;

// NIST SP 800-38A, F.2.1/F.2.2 (CBC-AES128).
const Bytes kKey = FromHex("2b7e151628aed2a6abf7158809cf4f3c");
const Bytes kIv = FromHex("000102030405060708090a0b0c0d0e0f");
const std::vector<Bytes> kPlainBlocks = {
    FromHex("6bc1bee22e409f96e93d7e117393172a"),
    FromHex("ae2d8a571e03ac9c9eb76fac45af8e51"),
    FromHex("30c81c46a35ce411e5fbc1191a0a52ef"),
    FromHex("f69f2445df4f9b17ad2b417be66c3710"),
};
const std::vector<Bytes> kCipherBlocks = {
    FromHex("7649abac8119b246cee98e9b12e9197d"),
    FromHex("5086cb9b507219ee95db113a917678b2"),
    FromHex("73bed6b8e3c1743b7116e69e22229516"),
    FromHex("3ff1caa1681fac09120eca307586e1a7"),
};

Bytes Concat(const std::vector<Bytes>& blocks) {
    Bytes all;
    for (const Bytes& block : blocks) all.insert(all.end(), block.begin(), block.end());
    return all;
}

TEST(AesCbc, EncryptsTheNistVectorAndAppendsOneFullPaddingBlock) {
    const Bytes ciphertext = AesCbcEncrypt(kKey, kIv, Concat(kPlainBlocks));

    ASSERT_EQ(ciphertext.size(), 80u);  // 64 bytes of data are a whole number of blocks: 16 bytes of 0x10
    EXPECT_EQ(Bytes(ciphertext.begin(), ciphertext.begin() + 64), Concat(kCipherBlocks));
    // E(K, C4 xor 10..10): the padding block chained on the last vector block.
    EXPECT_EQ(Bytes(ciphertext.begin() + 64, ciphertext.end()), FromHex("8cb82807230e1321d3fae00d18cc2012"));
}

TEST(AesCbc, ChainsEachBlockOnThePreviousCipherBlockUsedAsVector) {
    // Encrypting block i alone with C(i-1) as the vector must give C(i): proves the vector is used
    // as CBC's chaining value and not ignored or mixed in some other way.
    for (std::size_t i = 1; i < kPlainBlocks.size(); ++i) {
        const Bytes ciphertext = AesCbcEncrypt(kKey, kCipherBlocks[i - 1], kPlainBlocks[i]);
        ASSERT_EQ(ciphertext.size(), 32u);
        EXPECT_EQ(Bytes(ciphertext.begin(), ciphertext.begin() + 16), kCipherBlocks[i]) << "block " << i;
    }
}

TEST(AesCbc, DecryptsTheNistVectorWithItsPaddingBlock) {
    Bytes ciphertext = Concat(kCipherBlocks);
    const Bytes padding = FromHex("8cb82807230e1321d3fae00d18cc2012");
    ciphertext.insert(ciphertext.end(), padding.begin(), padding.end());

    EXPECT_EQ(AesCbcDecrypt(kKey, kIv, ciphertext), Concat(kPlainBlocks));
}

TEST(AesCbc, RoundTripsEveryLengthAroundTheBlockSize) {
    const Bytes key = FromHex("000102030405060708090a0b0c0d0e0f");
    const Bytes iv = FromHex("f0e0d0c0b0a090807060504030201000");
    for (std::size_t length : {0u, 1u, 15u, 16u, 17u, 31u, 32u, 33u, 1000u, 4096u}) {
        Bytes plaintext(length);
        for (std::size_t i = 0; i < length; ++i) plaintext[i] = static_cast<std::uint8_t>(i * 7 + 3);

        const Bytes ciphertext = AesCbcEncrypt(key, iv, plaintext);
        EXPECT_EQ(ciphertext.size(), (length / 16 + 1) * 16) << "length " << length;
        EXPECT_EQ(AesCbcDecrypt(key, iv, ciphertext), plaintext) << "length " << length;
    }
}

TEST(AesCbc, RejectsCipherTextsThatAreNotWholeBlocks) {
    for (std::size_t length : {0u, 1u, 15u, 17u, 31u}) {
        const Bytes ciphertext(length, 0xAB);
        EXPECT_THROW(AesCbcDecrypt(kKey, kIv, ciphertext), CryptoError) << "length " << length;
    }
}

TEST(AesCbc, RejectsBadPadding) {
    const Bytes ciphertext =
        AesCbcEncrypt(kKey, kIv, CryptoTests::FromText("twelve bytes"));  // 4 bytes of 0x04
    ASSERT_EQ(ciphertext.size(), 16u);

    // In CBC, flipping bits of the vector flips the same bits of the first plain block, so the last
    // padding byte can be set to chosen invalid values: 0 (no padding), 17 (more than a block), and 3
    // (a count whose bytes are 0x04, not 0x03).
    for (std::uint8_t lastByte : {0x00, 0x11, 0x03}) {
        Bytes iv = kIv;
        iv[15] ^= static_cast<std::uint8_t>(0x04 ^ lastByte);
        EXPECT_THROW(AesCbcDecrypt(kKey, iv, ciphertext), CryptoError) << "last byte " << int(lastByte);
    }

    // The NIST cipher text without its padding block decrypts to a last block ending in 0x10 whose
    // other bytes are not 0x10.
    EXPECT_THROW(AesCbcDecrypt(kKey, kIv, Concat(kCipherBlocks)), CryptoError);
}

TEST(AesCbc, RejectsKeysAndVectorsOfTheWrongSize) {
    const Bytes data(16, 1);
    for (std::size_t size : {0u, 15u, 17u, 24u, 32u}) {
        const Bytes wrong(size, 0x42);
        EXPECT_THROW(AesCbcEncrypt(wrong, kIv, data), CryptoError) << "key size " << size;
        EXPECT_THROW(AesCbcDecrypt(wrong, kIv, Bytes(32, 0)), CryptoError) << "key size " << size;
        EXPECT_THROW(AesCbcEncrypt(kKey, wrong, data), CryptoError) << "iv size " << size;
        EXPECT_THROW(AesCbcDecrypt(kKey, wrong, Bytes(32, 0)), CryptoError) << "iv size " << size;
    }
}

TEST(AesCbc, ErrorsAreRuntimeErrorsWithAMessage) {
    try {
        AesCbcDecrypt(kKey, kIv, Bytes(7, 0));
        FAIL() << "expected a CryptoError";
    } catch (const std::runtime_error& error) {
        EXPECT_THAT(error.what(), testing::HasSubstr("multiple of 16"));
    }
}

}  // namespace
