#include <Desktop/FrameClock.h>
#include <gtest/gtest.h>

#include <chrono>

namespace {

using namespace std::chrono_literals;

struct FakeClock {
    std::chrono::nanoseconds now{1s};
    Desktop::FrameClock clock{[this] { return now; }};
};

// The wall time spent paused never reaches a frame: the first frame after the resume covers only
// the time since the resume.
TEST(FrameClock, PausedTimeIsNotInTheNextDelta) {
    FakeClock fake;
    fake.now += 16ms;
    EXPECT_NEAR(fake.clock.NextDelta(), 0.016f, 1e-6f);
    fake.now += 5ms;
    fake.clock.Pause();
    fake.now += 40s;
    fake.clock.Resume();
    fake.now += 16ms;
    EXPECT_NEAR(fake.clock.NextDelta(), 0.016f, 1e-6f);
    fake.now += 17ms;
    EXPECT_NEAR(fake.clock.NextDelta(), 0.017f, 1e-6f);
}

// A frame asked for while paused takes no time; pausing twice or resuming while running changes
// nothing; a stall is capped.
TEST(FrameClock, PausedFramesAndStallsTakeBoundedTime) {
    FakeClock fake;
    fake.clock.Pause();
    fake.clock.Pause();
    fake.now += 3s;
    EXPECT_EQ(fake.clock.NextDelta(), 0.f);
    fake.clock.Resume();
    fake.clock.Resume();
    fake.now += 10ms;
    EXPECT_NEAR(fake.clock.NextDelta(), 0.010f, 1e-6f);
    fake.now += 9s;
    EXPECT_EQ(fake.clock.NextDelta(), Desktop::FrameClock::kMaxDelta);
    // A clock that steps back gives no negative time.
    fake.now -= 1s;
    EXPECT_EQ(fake.clock.NextDelta(), 0.f);
}

}  // namespace
