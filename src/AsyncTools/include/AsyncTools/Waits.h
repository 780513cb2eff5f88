#pragma once

#include <AsyncTools/SynchronizationContext.h>
#include <AsyncTools/detail/Resume.h>

#include <coroutine>
#include <functional>
#include <memory>

namespace Engine {
class AsyncOperation;
}

namespace AsyncTools {

class Awaiter;

namespace detail {
void SuspendOn(Awaiter& awaiter, const Resumer& resumer);
}

// Base of every wait: a wait either lets the coroutine go on at once (IsCompleted) or schedules
// the continuation to run once (OnCompleted). Waits produce no value.
class Awaiter {
public:
    virtual ~Awaiter() = default;

    virtual bool IsCompleted() const = 0;
    virtual void OnCompleted(std::function<void()> action) = 0;
    Awaiter& GetAwaiter() { return *this; }
    void GetResult() const {}

    bool await_ready() const { return IsCompleted(); }
    template <class Promise>
    void await_suspend(std::coroutine_handle<Promise> handle) {
        detail::SuspendOn(*this, detail::Resumer::For(handle));
    }
    void await_resume() const { GetResult(); }
};

// Goes on in the given context; at once if there is none or the caller is already in it.
class SynchronizationContextAwaiter final : public Awaiter {
public:
    explicit SynchronizationContextAwaiter(std::shared_ptr<SynchronizationContext> context)
        : context_(std::move(context)) {}
    bool IsCompleted() const override;
    void OnCompleted(std::function<void()> action) override;

private:
    std::shared_ptr<SynchronizationContext> context_;
};

// Goes on in the worker pool; at once when the caller is not on the main thread.
class ThreadPoolContextAwaiter final : public Awaiter {
public:
    bool IsCompleted() const override;
    void OnCompleted(std::function<void()> action) override;
};

// Goes on during the next frame's update (through the frame job queue).
class NextFrameAwaiter final : public Awaiter {
public:
    bool IsCompleted() const override { return false; }
    void OnCompleted(std::function<void()> action) override;
};

// Goes on after a delay of whole milliseconds (seconds x 1000, truncated). On the main thread the
// delay runs on the engine's real-time clock (simulated in headless runs, so nothing sleeps) and
// the continuation comes back in a frame; elsewhere a timer thread waits, and the continuation is
// posted to the context that was current when the wait was made, or runs on the timer's thread.
class DelayAwaiter final : public Awaiter {
public:
    explicit DelayAwaiter(float seconds);  // context: the caller's current one
    DelayAwaiter(float seconds, std::shared_ptr<SynchronizationContext> context);

    float seconds() const { return seconds_; }
    int milliseconds() const;
    bool IsCompleted() const override { return seconds_ <= 0.f; }
    void OnCompleted(std::function<void()> action) override;

private:
    float seconds_;
    std::shared_ptr<SynchronizationContext> context_;
};

// Goes on in the first frame (from the next one on) in which the engine operation is done; at once
// if it already is. An absent operation counts as done.
class AsyncOperationAwaiter final : public Awaiter {
public:
    explicit AsyncOperationAwaiter(std::shared_ptr<Engine::AsyncOperation> asyncOp) : asyncOp_(std::move(asyncOp)) {}
    bool IsCompleted() const override;
    void OnCompleted(std::function<void()> action) override;

private:
    std::shared_ptr<Engine::AsyncOperation> asyncOp_;
};

// A wait of any kind, held by value (what the waits built from values return).
class AnyAwaiter {
public:
    explicit AnyAwaiter(std::shared_ptr<Awaiter> awaiter);

    Awaiter& Get() const { return *awaiter_; }
    bool await_ready() const { return awaiter_->IsCompleted(); }
    template <class Promise>
    void await_suspend(std::coroutine_handle<Promise> handle) {
        // The wait may be resumed and this holder destroyed before OnCompleted returns.
        auto keep = awaiter_;
        detail::SuspendOn(*keep, detail::Resumer::For(handle));
    }
    void await_resume() const {}

private:
    std::shared_ptr<Awaiter> awaiter_;
};

}  // namespace AsyncTools
