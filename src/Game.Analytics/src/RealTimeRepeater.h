#pragma once

#include <functional>
#include <memory>

namespace Game::Analytics {

// Calls `tick` every `period` seconds of real time (unscaled: slow motion does not stretch it), for
// as long as the repeater lives, through the tweening library's delayed calls. Each wait is measured
// from the start, not from the last call, so late frames do not add up over a long session. A tick
// that throws is logged and the repeats go on. Main thread only.
class RealTimeRepeater {
public:
    RealTimeRepeater(const char* owner, const char* hook, float period, std::function<void()> tick);
    ~RealTimeRepeater();
    RealTimeRepeater(const RealTimeRepeater&) = delete;
    RealTimeRepeater& operator=(const RealTimeRepeater&) = delete;

    // The first tick comes one period from now; starting again does nothing.
    void Start();
    bool Started() const;

private:
    struct State;
    static void ScheduleNext(const std::shared_ptr<State>& state);
    std::shared_ptr<State> state_;
};

}  // namespace Game::Analytics
