/*
 * Pins down Pbkdf2HmacSha1 in three ways: exact bytes for published vectors, relations between
 * calls whose inputs differ slightly, and behaviour at the edges of the input range. The vector
 * table drives one loop, and the other tests write their inputs inline. No state passes between
 * the tests, so they can run in any order.
 */
#include <Crypto/CryptoError.h>
#include <Crypto/Pbkdf2.h>
#include <gtest/gtest.h>

#include <string>

#include "Hex.h"

namespace {

using Crypto::Bytes;
using Crypto::Pbkdf2HmacSha1;
using CryptoTests::FromHex;
using CryptoTests::FromText;

struct Vector {
    // A std::string rather than a C string, because one row has a zero byte inside its text and
    // gives the length (9) explicitly.
    std::string password;
    std::string salt;
    int iterations;
    std::string derived;  // hex; its length is the output size
};

// RFC 6070 (the 16777216-iteration case is left out for its run time).
const Vector kRfc6070[] = {
    {"password", "salt", 1, "0c0420aeb2698345cf5eac70bf2d83c965ad8ee6"},
    {"password", "salt", 2, "ea600e44311f192490414fa62d3027f05da0c066"},
    {"password", "salt", 4096, "4b26e5f19ecd8cad1b1bff6b7839d8b12183b633"},
    {"passwordPASSWORDpassword", "saltSALTsaltSALTsaltSALTsaltSALTsalt", 4096,
     "3d2eec4fe41c849b80c8d83662c0e44a8b291a964cf2f07038"},
    {std::string("pass\0word", 9), std::string("sa\0lt", 5), 4096, "56fa6aa75548099dcc37d7f03425e0c3"},
};

TEST(Pbkdf2HmacSha1, MatchesTheRfc6070Vectors) {
    for (const Vector& vector : kRfc6070) {
        // Decoded first, since its size is also the requested output length: 50 hex digits ask for
        // 25 bytes, which takes a second 20-byte SHA-1 block.
        const Bytes expected = FromHex(vector.derived);
        EXPECT_EQ(Pbkdf2HmacSha1(FromText(vector.password), FromText(vector.salt), vector.iterations,
                                 expected.size()),
                  expected)
            << vector.password << " / " << vector.iterations;
    }
}

TEST(Pbkdf2HmacSha1, ShorterOutputsArePrefixesOfLongerOnes) {
    // A 16-byte key (what a 128-bit AES key needs) is the first 16 bytes of the 20-byte vector.
    const Bytes key16 = Pbkdf2HmacSha1(FromText("password"), FromText("salt"), 4096, 16);
    EXPECT_EQ(key16, FromHex("4b007901b765489abead49d926f721d0"));
}

TEST(Pbkdf2HmacSha1, EveryInputChangesTheResult) {
    const Bytes password = FromText("key material");
    const Bytes salt = FromText("8 bytes!");
    const Bytes base = Pbkdf2HmacSha1(password, salt, 1000, 16);
    // Without this repeat, a function that returned random bytes would pass the inequalities
    // below.
    EXPECT_EQ(base, Pbkdf2HmacSha1(password, salt, 1000, 16));
    EXPECT_NE(base, Pbkdf2HmacSha1(FromText("key materiaL"), salt, 1000, 16));
    EXPECT_NE(base, Pbkdf2HmacSha1(password, FromText("8 bytes?"), 1000, 16));
    EXPECT_NE(base, Pbkdf2HmacSha1(password, salt, 999, 16));
}

// Only the length is compared here; the point is that empty input does not throw.
TEST(Pbkdf2HmacSha1, AcceptsEmptyPasswordAndSalt) { EXPECT_EQ(Pbkdf2HmacSha1({}, {}, 1, 16).size(), 16u); }

TEST(Pbkdf2HmacSha1, RejectsNonPositiveIterationsAndOutputSize) {
    EXPECT_THROW(Pbkdf2HmacSha1(FromText("p"), FromText("s"), 0, 16), Crypto::CryptoError);
    // The count is signed, so a check for zero alone would let this one through.
    EXPECT_THROW(Pbkdf2HmacSha1(FromText("p"), FromText("s"), -5, 16), Crypto::CryptoError);
    EXPECT_THROW(Pbkdf2HmacSha1(FromText("p"), FromText("s"), 1, 0), Crypto::CryptoError);
}

}  // namespace
