#pragma once

#include <chrono>
#include <functional>

namespace Desktop {

// The real time a desktop frame hands the engine. Time spent paused is cut out: when the game
// resumes, the next frame's delta covers only the time since the resume, so real-time waits
// (results, collects, retries, trackers) do not jump ahead by the pause. A delta is also capped, so
// a stalled window (dragged, debugged) does not turn into one huge step. The clock is given, so a
// test can drive it.
class FrameClock {
public:
    using Duration = std::chrono::nanoseconds;
    using Now = std::function<Duration()>;  // a monotonic "now"

    static constexpr float kMaxDelta = 0.25f;

    explicit FrameClock(Now now);
    static FrameClock Steady();

    // The real time since the previous frame (or since start or resume), in seconds: finite, not
    // negative, at most kMaxDelta.
    float NextDelta();

    void Pause();
    void Resume();
    bool paused() const { return paused_; }

private:
    Now now_;
    Duration last_;
    bool paused_ = false;
};

}  // namespace Desktop
