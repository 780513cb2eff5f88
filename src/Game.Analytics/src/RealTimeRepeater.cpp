#include "RealTimeRepeater.h"

#include <Engine/Guard.h>
#include <Engine/Runtime.h>
#include <Tween/Tween.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Game::Analytics {

struct RealTimeRepeater::State {
    const char* owner = "";
    const char* hook = "";
    float period = 1.f;
    std::function<void()> tick;
    bool started = false;
    double startedAt = 0.0;  // real time of the start
    long long ticks = 0;
    Tween::TweenHandle pending;
};

namespace {

double RealTimeNow() { return Engine::Runtime::Current().time().unscaledTimeAsDouble; }

}  // namespace

RealTimeRepeater::RealTimeRepeater(const char* owner, const char* hook, float period, std::function<void()> tick)
    : state_(std::make_shared<State>()) {
    state_->owner = owner;
    state_->hook = hook;
    state_->period = period;
    state_->tick = std::move(tick);
    if (!std::isfinite(period) || period <= 0.f)
        throw std::invalid_argument("A repeat period must be a positive number of seconds");
}

RealTimeRepeater::~RealTimeRepeater() {
    // The handle does not keep the call alive and is inert once its engine has gone.
    state_->pending.Kill();
}

bool RealTimeRepeater::Started() const { return state_->started; }

void RealTimeRepeater::Start() {
    if (state_->started) return;
    state_->started = true;
    state_->startedAt = RealTimeNow();
    ScheduleNext(state_);
}

void RealTimeRepeater::ScheduleNext(const std::shared_ptr<State>& state) {
    const double due = state->startedAt + static_cast<double>(state->period) * static_cast<double>(state->ticks + 1);
    const float wait = static_cast<float>(std::max(0.0, due - RealTimeNow()));
    // The call holds the state weakly: a repeater that has gone makes no call.
    std::weak_ptr<State> weak = state;
    state->pending = Tween::DelayedCall(
        wait,
        [weak] {
            const std::shared_ptr<State> alive = weak.lock();
            if (!alive) return;
            ++alive->ticks;
            // The next wait is set before the tick, so that a failing tick cannot end the repeats.
            ScheduleNext(alive);
            Engine::Guarded(alive->owner, alive->hook, alive->tick);
        },
        /*ignoreTimeScale=*/true);
}

}  // namespace Game::Analytics
