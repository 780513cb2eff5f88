#pragma once

#include <Engine/Object.h>

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>

namespace Engine {

class AsyncOperation;

// A resumable routine stepped by the frames: a C++ coroutine whose waits are checked once per frame
// in the routine stage. Every wait resumes at the earliest in the frame after the one it started in.
//
//   Routine Blink(Behaviour& b) { while (true) { co_await WaitForSeconds(0.5f); ... } }
class Routine {
public:
    struct promise_type {
        // A wait ends in a frame after waitFrame, once resumeWhen (if set) holds; it is checked each
        // frame while suspended. The frame is kept apart from the condition so that a wait does not
        // wrap one callable in another, which would take the heap for every wait.
        bool waiting = false;
        int waitFrame = 0;
        std::function<bool()> resumeWhen;
        std::exception_ptr error;
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };

    Routine() = default;
    explicit Routine(std::coroutine_handle<promise_type> handle) : handle_(handle) {}
    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    ~Routine();

    std::coroutine_handle<promise_type> Release() {
        auto h = handle_;
        handle_ = nullptr;
        return h;
    }

private:
    std::coroutine_handle<promise_type> handle_;
};

// State of one running routine, shared between the scheduler and the handles given out.
struct RoutineState {
    std::coroutine_handle<Routine::promise_type> handle;
    bool finished = false;
    ~RoutineState();
};

// What StartCoroutine returns: tells whether the routine has finished, and lets it be stopped.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<RoutineState> state) : state_(std::move(state)) {}
    bool IsRunning() const { return state_ && !state_->finished; }
    bool IsValid() const { return static_cast<bool>(state_); }
    const std::shared_ptr<RoutineState>& State() const { return state_; }
    bool operator==(const RoutineHandle& other) const { return state_ == other.state_; }

private:
    std::shared_ptr<RoutineState> state_;
};

namespace detail {
// Base of the frame waits: stores the condition in the promise and suspends.
struct FrameWait {
    bool await_ready() const noexcept { return false; }
    void await_resume() const noexcept {}
    void Suspend(std::coroutine_handle<Routine::promise_type> h, std::function<bool()> condition);
};
}  // namespace detail

// Resume in the next frame.
struct NextFrame : detail::FrameWait {
    void await_suspend(std::coroutine_handle<Routine::promise_type> h);
};

// Resume once this many seconds of game time (scaled) have passed.
struct WaitForSeconds : detail::FrameWait {
    explicit WaitForSeconds(float s) : seconds(s) {}
    float seconds;
    void await_suspend(std::coroutine_handle<Routine::promise_type> h);
};

// Resume once this many seconds of real time (unscaled) have passed.
struct WaitForSecondsRealtime : detail::FrameWait {
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    float seconds;
    void await_suspend(std::coroutine_handle<Routine::promise_type> h);
};

// Resume in the first frame in which the condition holds.
struct WaitUntil : detail::FrameWait {
    explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
    std::function<bool()> condition;
    void await_suspend(std::coroutine_handle<Routine::promise_type> h);
};

// Resume in the first frame in which the engine operation is done.
struct WaitForOperation : detail::FrameWait {
    explicit WaitForOperation(std::shared_ptr<AsyncOperation> op) : operation(std::move(op)) {}
    std::shared_ptr<AsyncOperation> operation;
    void await_suspend(std::coroutine_handle<Routine::promise_type> h);
};

// Resume once another routine has finished.
struct WaitForRoutine : detail::FrameWait {
    explicit WaitForRoutine(RoutineHandle r) : routine(std::move(r)) {}
    RoutineHandle routine;
    void await_suspend(std::coroutine_handle<Routine::promise_type> h);
};

}  // namespace Engine
