#include <App/FramePacer.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace {

using App::FramePacer;
using Duration = FramePacer::Duration;

constexpr Duration kStep{16'666'667};

// A clock that moves only when the loop "works" or the pacer sleeps.
struct FakeTime {
    Duration now{1'000'000'000};
    std::vector<Duration> sleeps;
    FramePacer Pacer() {
        return FramePacer(kStep, [this] { return now; }, [this](Duration d) {
            sleeps.push_back(d);
            now += d;
        });
    }
};

TEST(FramePacer, SleepsOutTheRestOfEveryFrameAndKeepsToTheSchedule) {
    FakeTime time;
    const Duration start = time.now;
    FramePacer pacer = time.Pacer();
    // Frames of uneven length, all shorter than a step on average: the loop ends where a steady
    // 60 frames a second would be, whatever the mix.
    const std::vector<double> work = {0.0, 0.25, 0.9, 0.5, 1.5, 0.25, 0.0, 0.75};
    for (int round = 0; round < 30; ++round) {
        for (double share : work) {
            time.now += std::chrono::duration_cast<Duration>(kStep * share);
            pacer.WaitForNextFrame();
        }
    }
    const long frames = 30 * static_cast<long>(work.size());
    EXPECT_EQ(time.now - start, kStep * frames) << "one step per frame, no drift";
    for (Duration slept : time.sleeps) {
        EXPECT_GT(slept, Duration::zero());
        EXPECT_LE(slept, kStep);
    }
    // The long frame (1.5 steps) is not slept after; the others are.
    EXPECT_EQ(time.sleeps.size(), static_cast<std::size_t>(frames - 30));
}

TEST(FramePacer, AfterAStallItStartsAFreshScheduleInsteadOfRacing) {
    FakeTime time;
    FramePacer pacer = time.Pacer();
    pacer.WaitForNextFrame();
    time.now += kStep * 10;  // a frame ten steps long
    pacer.WaitForNextFrame();
    time.sleeps.clear();
    for (int i = 0; i < 5; ++i) pacer.WaitForNextFrame();
    ASSERT_EQ(time.sleeps.size(), 5u) << "no burst of frames without sleep";
    for (Duration slept : time.sleeps) EXPECT_EQ(slept, kStep);

    // A small delay, within the allowance, is made up rather than forgiven: two steps late, the two
    // frames after it follow at once, then the schedule goes on.
    time.now += kStep * 2;
    time.sleeps.clear();
    for (int i = 0; i < 3; ++i) pacer.WaitForNextFrame();
    ASSERT_EQ(time.sleeps.size(), 1u);
    EXPECT_EQ(time.sleeps.front(), kStep);
}

TEST(FramePacer, RefusesAStepThatIsNotPositive) {
    FakeTime time;
    EXPECT_THROW(FramePacer(Duration::zero(), [&] { return time.now; }, [](Duration) {}), std::invalid_argument);
    EXPECT_THROW(FramePacer(kStep, nullptr, [](Duration) {}), std::invalid_argument);
}

}  // namespace
