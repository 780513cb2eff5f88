#pragma once

#include <AsyncTools/SynchronizationContext.h>
#include <AsyncTools/detail/Resume.h>
#include <AsyncTools/detail/TaskState.h>

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace AsyncTools {

template <class T = void>
class Task;

namespace detail {

template <class T>
struct TaskAccess;

// Waits for a task. By default the continuation comes back to the context the awaiting thread had
// (the main thread's code stays on the main thread); without one it runs where the task completed.
template <class T>
class TaskAwaiter {
public:
    TaskAwaiter(std::shared_ptr<TaskState<T>> state, bool continueOnCapturedContext)
        : state_(std::move(state)), continueOnCapturedContext_(continueOnCapturedContext) {}

    bool await_ready() const { return !state_ || state_->IsCompleted(); }

    template <class Promise>
    bool await_suspend(std::coroutine_handle<Promise> handle) {
        // Locals only from here on: once the continuation is stored, another thread may resume the
        // coroutine and destroy this awaiter before this function returns.
        auto state = state_;
        auto resumer = Resumer::For(handle);
        std::function<void()> continuation = resumer.Callback();
        if (continueOnCapturedContext_) {
            if (auto context = SynchronizationContext::Current()) {
                continuation = [context, resume = std::move(continuation)] {
                    if (SynchronizationContext::Current() == context) {
                        resume();
                    } else {
                        context->Post(resume);
                    }
                };
            }
        }
        const bool suspended = state->TryAddContinuation(continuation);
        if (!suspended) resumer.Release();
        return suspended;
    }

    T await_resume() {
        if (!state_) throw std::logic_error("The task is empty");
        return state_->Get();
    }

private:
    std::shared_ptr<TaskState<T>> state_;
    bool continueOnCapturedContext_;
};

// Finishing a task coroutine: the frame is destroyed first, then the outcome is published, so the
// continuations never run inside a frame that is about to go away.
template <class Promise>
struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Promise> handle) noexcept {
        auto finish = handle.promise().TakeOutcome();
        handle.destroy();
        finish();
    }
    void await_resume() const noexcept {}
};

template <class T>
class TaskPromiseBase : public SelfOwnedFrame {
public:
    TaskPromiseBase() : state_(std::make_shared<TaskState<T>>()) {}
    TaskPromiseBase(const TaskPromiseBase&) = delete;
    TaskPromiseBase& operator=(const TaskPromiseBase&) = delete;
    // Still holding the state here means the frame is destroyed before finishing (its wait was
    // dropped): the task can never complete.
    ~TaskPromiseBase() {
        if (state_) state_->Abandon();
    }
    std::suspend_never initial_suspend() const noexcept { return {}; }
    void unhandled_exception() noexcept { error_ = std::current_exception(); }

protected:
    std::shared_ptr<TaskState<T>> state_;
    std::exception_ptr error_;
};

template <class T>
class TaskPromise final : public TaskPromiseBase<T> {
public:
    Task<T> get_return_object();
    FinalAwaiter<TaskPromise> final_suspend() const noexcept { return {}; }

    template <class U = T>
    void return_value(U&& value) {
        value_.emplace(std::forward<U>(value));
    }

    auto TakeOutcome() {
        struct Outcome {
            std::shared_ptr<TaskState<T>> state;
            std::exception_ptr error;
            std::optional<T> value;
            void operator()() {
                if (error) {
                    state->TrySetError(std::move(error));
                } else if (value) {
                    state->TrySetValue(std::move(*value));
                } else {
                    state->TrySetError(std::make_exception_ptr(std::logic_error("The task finished without a value")));
                }
            }
        };
        return Outcome{std::move(this->state_), std::move(this->error_), std::move(value_)};
    }

private:
    std::optional<T> value_;
};

template <>
class TaskPromise<void> final : public TaskPromiseBase<void> {
public:
    Task<void> get_return_object();
    FinalAwaiter<TaskPromise> final_suspend() const noexcept { return {}; }
    void return_void() const noexcept {}

    auto TakeOutcome() {
        struct Outcome {
            std::shared_ptr<TaskState<void>> state;
            std::exception_ptr error;
            void operator()() {
                if (error) {
                    state->TrySetError(std::move(error));
                } else {
                    state->TrySetValue();
                }
            }
        };
        return Outcome{std::move(state_), std::move(error_)};
    }
};

}  // namespace detail

// The result of an asynchronous computation. A coroutine returning Task<T> starts at once and runs
// until its first real wait; the task then completes once, with a value or an error, and resumes
// everyone waiting on it (any number may co_await the same task; awaiting a completed task goes on
// at once). Handles are cheap to copy and all refer to the same outcome. An error that nobody
// awaits or looks at is logged when the last handle goes away.
template <class T>
class Task {
public:
    using promise_type = detail::TaskPromise<T>;

    Task() = default;
    explicit Task(std::shared_ptr<detail::TaskState<T>> state) : state_(std::move(state)) {}

    // False for a default-constructed task, which has no outcome and never completes.
    bool IsValid() const { return static_cast<bool>(state_); }
    bool IsCompleted() const { return state_ && state_->IsCompleted(); }
    bool IsFaulted() const { return state_ && state_->IsFaulted(); }

    // The error of a faulted task, empty otherwise; taking it counts as handling it.
    std::exception_ptr Exception() const { return state_ ? state_->TakeError() : nullptr; }

    // The outcome of a completed task: its value, or its error rethrown. Throws std::logic_error while
    // the task is pending (blocking on the main thread would stop the frames it may wait for).
    T GetResult() const {
        if (!state_) throw std::logic_error("The task is empty");
        return state_->Get();
    }

    // co_await task.ConfigureAwait(false) goes on wherever the task completes, even on the main thread.
    detail::TaskAwaiter<T> ConfigureAwait(bool continueOnCapturedContext) const {
        return detail::TaskAwaiter<T>(state_, continueOnCapturedContext);
    }
    detail::TaskAwaiter<T> operator co_await() const { return detail::TaskAwaiter<T>(state_, true); }

private:
    friend struct detail::TaskAccess<T>;
    std::shared_ptr<detail::TaskState<T>> state_;
};

template <class T>
Task<T> detail::TaskPromise<T>::get_return_object() {
    return Task<T>(this->state_);
}

inline Task<void> detail::TaskPromise<void>::get_return_object() { return Task<void>(state_); }

namespace detail {

template <class T>
struct TaskAccess {
    static const std::shared_ptr<TaskState<T>>& State(const Task<T>& task) { return task.state_; }
};

// Waits until a task has completed without taking its outcome or changing threads.
template <class T>
class CompletionAwaiter {
public:
    explicit CompletionAwaiter(const Task<T>& task) : state_(TaskAccess<T>::State(task)) {}
    bool await_ready() const { return !state_ || state_->IsCompleted(); }
    template <class Promise>
    bool await_suspend(std::coroutine_handle<Promise> handle) {
        auto state = state_;
        auto resumer = Resumer::For(handle);
        std::function<void()> continuation = resumer.Callback();
        const bool suspended = state->TryAddContinuation(continuation);
        if (!suspended) resumer.Release();
        return suspended;
    }
    void await_resume() const noexcept {}

private:
    std::shared_ptr<TaskState<T>> state_;
};

}  // namespace detail

// Tasks that are complete from the start.
template <class T>
Task<std::decay_t<T>> FromResult(T&& value) {
    auto state = std::make_shared<detail::TaskState<std::decay_t<T>>>();
    state->TrySetValue(std::forward<T>(value));
    return Task<std::decay_t<T>>(std::move(state));
}

inline Task<void> CompletedTask() {
    auto state = std::make_shared<detail::TaskState<void>>();
    state->TrySetValue();
    return Task<void>(std::move(state));
}

template <class T = void>
Task<T> FromException(std::exception_ptr error) {
    auto state = std::make_shared<detail::TaskState<T>>();
    state->TrySetError(std::move(error));
    return Task<T>(std::move(state));
}

}  // namespace AsyncTools
