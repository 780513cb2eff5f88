/*
 * Holds a loop to one frame per step by sleeping until a due time that advances in whole steps, so
 * a slightly late frame shortens the next wait.
 */
#include <App/FramePacer.h>

#include <stdexcept>
#include <thread>

namespace App {

FramePacer::FramePacer(Duration step, Clock now, Sleep sleep)
    : step_(step), now_(std::move(now)), sleep_(std::move(sleep)) {
    if (step_ <= Duration::zero()) throw std::invalid_argument("A frame pacer needs a positive step");
    if (!now_ || !sleep_) throw std::invalid_argument("A frame pacer needs a clock and a way to sleep");
    due_ = now_() + step_;
}

FramePacer FramePacer::RealTime(Duration step) {
    return FramePacer(
        step,
        [] { return std::chrono::duration_cast<Duration>(std::chrono::steady_clock::now().time_since_epoch()); },
        [](Duration d) { std::this_thread::sleep_for(d); });
}

void FramePacer::WaitForNextFrame() {
    const Duration now = now_();
    if (now < due_) {
        sleep_(due_ - now);
        due_ += step_;
    } else if (now - due_ > step_ * kMaxFramesBehind) {
        // Too late to catch up: the schedule restarts from now, or a long stall would be followed
        // by a burst of frames without sleep.
        due_ = now + step_;
    } else {
        due_ += step_;
    }
}

}  // namespace App
