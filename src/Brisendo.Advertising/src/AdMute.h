#pragma once

#include <Brisendo.Sounds/ISounds.h>
#include <Inject/LazyInject.h>

#include <memory>

namespace Brisendo::Advertising {

// Keeps the game silent for one ad: Mute() when made, and exactly one Unmute() when the ad is over,
// or else when the wait for the ad ends in any other way. A provider whose task fails, which
// throws, or which drops the task so that it never completes (the waiting coroutine is then
// destroyed, and this with it) must never leave the game silent for good. The sound service's
// failures are logged and never stop the ad.
class AdMute {
public:
    explicit AdMute(Inject::LazyInject<Sounds::ISounds>& sounds);
    ~AdMute() { End(); }
    AdMute(const AdMute&) = delete;
    AdMute& operator=(const AdMute&) = delete;

    // Gives the sound back; later calls do nothing.
    void End() noexcept;

private:
    std::shared_ptr<Sounds::ISounds> sounds_;  // empty once given back, or when there is none
};

}  // namespace Brisendo::Advertising
