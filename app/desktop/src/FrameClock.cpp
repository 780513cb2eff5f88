#include <Desktop/FrameClock.h>

#include <algorithm>
#include <cmath>

namespace Desktop {

FrameClock::FrameClock(Now now) : now_(std::move(now)), last_(now_()) {}

FrameClock FrameClock::Steady() {
    return FrameClock([] {
        return std::chrono::duration_cast<Duration>(std::chrono::steady_clock::now().time_since_epoch());
    });
}

float FrameClock::NextDelta() {
    const Duration now = now_();
    // While paused no frame runs; should one be asked for anyway, the pause still is not in it.
    const Duration elapsed = paused_ ? Duration::zero() : now - last_;
    last_ = now;
    const float seconds = std::chrono::duration<float>(elapsed).count();
    if (!std::isfinite(seconds) || seconds < 0.f) return 0.f;
    return std::min(seconds, kMaxDelta);
}

void FrameClock::Pause() {
    if (paused_) return;
    paused_ = true;
}

void FrameClock::Resume() {
    if (!paused_) return;
    paused_ = false;
    // The schedule starts again from now: the paused wall time belongs to no frame.
    last_ = now_();
}

}  // namespace Desktop
