#pragma once

#include <chrono>
#include <functional>

namespace App {

// Keeps a loop at a steady frame rate by sleeping out what is left of each frame's time. It follows
// a schedule (one frame due every `step`), so early wake-ups and short frames do not add up to
// drift; a loop that has fallen more than a few frames behind starts a fresh schedule instead of
// racing through frames to catch up. The clock and the sleep are given, so a test can use fakes.
class FramePacer {
public:
    using Duration = std::chrono::nanoseconds;
    using Clock = std::function<Duration()>;       // a monotonic "now"
    using Sleep = std::function<void(Duration)>;

    // The first frame is due one step after construction.
    FramePacer(Duration step, Clock now, Sleep sleep);

    // The steady clock and this thread's sleep.
    static FramePacer RealTime(Duration step);

    // Call after every frame: returns when the next frame is due.
    void WaitForNextFrame();

    Duration step() const { return step_; }
    // How far behind the schedule a loop may fall before the schedule starts afresh.
    static constexpr int kMaxFramesBehind = 4;

private:
    Duration step_;
    Clock now_;
    Sleep sleep_;
    Duration due_;
};

}  // namespace App
