#pragma once

#include <Engine/Routine.h>

#include <coroutine>
#include <memory>

namespace Brisendo::Advertising {

// A wait for engine routines that lasts until an ad is over:
//
//   Engine::Routine AfterRun(IAdvertiser& ads) { co_await advertiser->WatchAd("Level_Complete"); ... }
//
// Copies share one state, so the advertiser can mark it complete after handing it out.
class WaitForAdComplete {
public:
    WaitForAdComplete() : state_(std::make_shared<State>()) {}

    bool adComplete() const { return state_->adComplete; }
    void Complete() { state_->adComplete = true; }

    // A complete wait goes on at once; otherwise the routine resumes in the first frame after the
    // ad is over.
    bool await_ready() const noexcept { return state_->adComplete; }
    void await_suspend(std::coroutine_handle<Engine::Routine::promise_type> routine) const {
        Engine::WaitUntil([state = state_] { return state->adComplete; }).await_suspend(routine);
    }
    void await_resume() const noexcept {}

private:
    struct State {
        bool adComplete = false;
    };
    std::shared_ptr<State> state_;
};

// A wait that never waits.
class DoNotWait : public WaitForAdComplete {
public:
    DoNotWait() { Complete(); }
};

}  // namespace Brisendo::Advertising
