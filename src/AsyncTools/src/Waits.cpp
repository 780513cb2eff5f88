#include "ProgramState.h"
#include "TimerThread.h"

#include <AsyncTools/AsyncTools.h>
#include <AsyncTools/Waits.h>
#include <AsyncTools/WorkerPool.h>
#include <Engine/AsyncOperation.h>
#include <Engine/Runtime.h>

#include <chrono>
#include <climits>
#include <cmath>
#include <stdexcept>

namespace AsyncTools {

void detail::SuspendOn(Awaiter& awaiter, const Resumer& resumer) {
    try {
        awaiter.OnCompleted(resumer.Callback());
    } catch (...) {
        // The wait could not be scheduled: the coroutine is given back and receives the error.
        resumer.Release();
        throw;
    }
}

bool SynchronizationContextAwaiter::IsCompleted() const {
    return !context_ || SynchronizationContext::Current() == context_;
}

void SynchronizationContextAwaiter::OnCompleted(std::function<void()> action) {
    auto context = context_;
    if (context) {
        context->Post(std::move(action));
    } else {
        action();
    }
}

bool ThreadPoolContextAwaiter::IsCompleted() const { return !IsMainThread(); }

void ThreadPoolContextAwaiter::OnCompleted(std::function<void()> action) {
    WorkerPool::Shared()->Post(std::move(action));
}

void NextFrameAwaiter::OnCompleted(std::function<void()> action) { detail::EnqueueNextFrame(std::move(action)); }

DelayAwaiter::DelayAwaiter(float seconds) : DelayAwaiter(seconds, SynchronizationContext::Current()) {}

DelayAwaiter::DelayAwaiter(float seconds, std::shared_ptr<SynchronizationContext> context)
    : seconds_(seconds), context_(std::move(context)) {
    if (std::isnan(seconds)) throw std::invalid_argument("A delay needs a number of seconds");
}

int DelayAwaiter::milliseconds() const {
    if (seconds_ <= 0.f) return 0;
    const float ms = seconds_ * 1000.f;
    // Whole milliseconds, truncated; a delay too long to count in them waits as long as it can.
    if (ms >= static_cast<float>(INT_MAX)) return INT_MAX;
    return static_cast<int>(ms);
}

void DelayAwaiter::OnCompleted(std::function<void()> action) {
    const int ms = milliseconds();
    auto context = context_;
    auto& state = detail::ProgramState::Get();
    std::shared_ptr<SynchronizationContext> mainContext;
    {
        std::lock_guard lock(state.mutex);
        mainContext = state.mainContext;
    }
    if (context && context == mainContext && IsMainThread() && Engine::Runtime::Exists()) {
        // The engine's real-time clock: simulated in headless runs, so the wait is deterministic
        // and nothing sleeps; the action runs on the main thread in the frame the delay ends.
        Engine::Runtime::Current().ScheduleRealtime(ms / 1000.0, std::move(action));
        return;
    }
    std::function<void()> onElapsed = std::move(action);
    if (context) {
        onElapsed = [context, resume = std::move(onElapsed)] { context->Post(resume); };
    }
    detail::TimerThread::Shared()->Schedule(std::chrono::milliseconds(ms), std::move(onElapsed));
}

bool AsyncOperationAwaiter::IsCompleted() const { return !asyncOp_ || asyncOp_->isDone(); }

namespace {
// Checks the operation once per frame and runs the action in the first frame it is done in.
struct OperationCheck {
    std::shared_ptr<Engine::AsyncOperation> asyncOp;
    std::function<void()> action;
    void operator()() const {
        if (!asyncOp || asyncOp->isDone()) {
            action();
        } else {
            NextFrameHelper::Enqueue(*this);
        }
    }
};
}  // namespace

void AsyncOperationAwaiter::OnCompleted(std::function<void()> action) {
    detail::EnqueueNextFrame(OperationCheck{asyncOp_, std::move(action)});
}

AnyAwaiter::AnyAwaiter(std::shared_ptr<Awaiter> awaiter) : awaiter_(std::move(awaiter)) {
    if (!awaiter_) throw std::invalid_argument("A wait is needed");
}

}  // namespace AsyncTools
