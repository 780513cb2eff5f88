/*
 * Manages the lifetime of coroutine frames and records what a suspended routine waits for. Each
 * wait type stores a frame number and an optional condition in the promise through Suspend;
 * Runtime::RunRoutines reads them and decides when to resume.
 */
#include <Engine/AsyncOperation.h>
#include <Engine/Routine.h>
#include <Engine/Runtime.h>

namespace Engine {

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        // Ownership moves with the handle; clearing the source keeps two destructors from
        // destroying one frame.
        handle_ = other.handle_;
        other.handle_ = nullptr;
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

RoutineState::~RoutineState() {
    if (handle) handle.destroy();
}

void detail::FrameWait::Suspend(std::coroutine_handle<Routine::promise_type> h, std::function<bool()> condition) {
    auto& promise = h.promise();
    promise.waiting = true;
    // RunRoutines passes over the routine until the frame count exceeds this, so even a condition
    // that already holds waits for a later frame.
    promise.waitFrame = Runtime::Current().time().frameCount;
    promise.resumeWhen = std::move(condition);
}

void NextFrame::await_suspend(std::coroutine_handle<Routine::promise_type> h) { Suspend(h, nullptr); }

void WaitForSeconds::await_suspend(std::coroutine_handle<Routine::promise_type> h) {
    // Fixed once, at suspension: waiting 0.5 from time 10 is over in the first later frame at 10.5
    // or beyond. This clock advances by scaled time, so a time scale of 0 holds the wait.
    const double due = Runtime::Current().time().timeAsDouble + seconds;
    Suspend(h, [due] { return Runtime::Current().time().timeAsDouble >= due; });
}

void WaitForSecondsRealtime::await_suspend(std::coroutine_handle<Routine::promise_type> h) {
    const double due = Runtime::Current().time().realtimeSinceStartup + seconds;
    Suspend(h, [due] { return Runtime::Current().time().realtimeSinceStartup >= due; });
}

void WaitUntil::await_suspend(std::coroutine_handle<Routine::promise_type> h) { Suspend(h, condition); }

void WaitForOperation::await_suspend(std::coroutine_handle<Routine::promise_type> h) {
    auto op = operation;
    // A null operation counts as done, so the wait ends at the next check.
    Suspend(h, [op] { return !op || op->isDone(); });
}

void WaitForRoutine::await_suspend(std::coroutine_handle<Routine::promise_type> h) {
    auto other = routine;
    Suspend(h, [other] { return !other.IsRunning(); });
}

}  // namespace Engine
