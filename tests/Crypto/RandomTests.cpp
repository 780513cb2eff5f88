#include <Crypto/Random.h>
#include <gtest/gtest.h>

#include <set>

namespace {

TEST(RandomBytes, GivesTheRequestedCount) {
    EXPECT_TRUE(Crypto::RandomBytes(0).empty());
    EXPECT_EQ(Crypto::RandomBytes(1).size(), 1u);
    EXPECT_EQ(Crypto::RandomBytes(16).size(), 16u);
    EXPECT_EQ(Crypto::RandomBytes(100000).size(), 100000u);
}

TEST(RandomBytes, SuccessiveVectorsDiffer) {
    // 16 random bytes repeat with probability 2^-128; a repeat means the generator is not used.
    std::set<Crypto::Bytes> seen;
    for (int i = 0; i < 64; ++i) EXPECT_TRUE(seen.insert(Crypto::RandomBytes(16)).second);
}

TEST(RandomBytes, FillsTheWholeBuffer) {
    // A buffer left partly unfilled would keep its zero initialisation; in 4096 random bytes every
    // 256-byte stretch is all zero with negligible probability.
    const Crypto::Bytes bytes = Crypto::RandomBytes(4096);
    for (std::size_t start = 0; start < bytes.size(); start += 256) {
        bool allZero = true;
        for (std::size_t i = start; i < start + 256; ++i) allZero = allZero && bytes[i] == 0;
        EXPECT_FALSE(allZero) << "stretch at " << start;
    }
}

}  // namespace
