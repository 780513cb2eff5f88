#include <Desktop/SampleRing.h>
#include <gtest/gtest.h>

#include <numeric>
#include <thread>
#include <vector>

namespace {

// What is written comes out in order, across the ring's end; a reader ahead of the writer gets
// silence for the rest; a writer ahead of the reader never overwrites unread samples.
TEST(SampleRing, KeepsOrderFillsSilenceAndNeverOverwrites) {
    Desktop::SampleRing ring(8);
    std::vector<float> in(6);
    std::iota(in.begin(), in.end(), 1.f);
    EXPECT_EQ(ring.Write(in.data(), 6), 6u);
    std::vector<float> out(4, -1.f);
    EXPECT_EQ(ring.Read(out.data(), 4), 4u);
    EXPECT_EQ(out, (std::vector<float>{1, 2, 3, 4}));

    // 2 queued, room for 6: of 7 offered, 6 fit (the write wraps past the end).
    std::vector<float> more{10, 11, 12, 13, 14, 15, 16};
    EXPECT_EQ(ring.Write(more.data(), 7), 6u);
    EXPECT_EQ(ring.queued(), 8u);
    std::vector<float> all(10, -1.f);
    EXPECT_EQ(ring.Read(all.data(), 10), 8u);
    EXPECT_EQ(all, (std::vector<float>{5, 6, 10, 11, 12, 13, 14, 15, 0, 0}));
    EXPECT_EQ(ring.queued(), 0u);
}

// One thread writing a counting sequence and another reading it: every sample arrives once, in order.
TEST(SampleRing, AWriterAndAReaderOnTwoThreadsLoseNothing) {
    Desktop::SampleRing ring(64);
    constexpr int kCount = 20000;
    std::thread writer([&] {
        for (int next = 0; next < kCount;) {
            const float sample = static_cast<float>(next);
            if (ring.Write(&sample, 1) == 1) ++next;
        }
    });
    std::vector<float> received;
    received.reserve(kCount);
    float buffer[16];
    while (static_cast<int>(received.size()) < kCount) {
        const std::size_t real = ring.Read(buffer, 16);
        received.insert(received.end(), buffer, buffer + real);
    }
    writer.join();
    for (int i = 0; i < kCount; ++i) ASSERT_EQ(received[static_cast<std::size_t>(i)], static_cast<float>(i)) << i;
}

}  // namespace
