#pragma once

#include <AsyncTools/Cancellation.h>
#include <AsyncTools/Task.h>

#include <concepts>
#include <exception>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace AsyncTools {

// A task completed by hand: the producer keeps the source and hands out its task. A task completes
// only once; the Set operations reject a second completion with std::logic_error, the TrySet
// operations report it by returning false. Copies of a source share its task. Once every copy is
// gone without completing, nothing can complete the task, and the coroutines waiting for it are
// freed instead of waiting forever.
template <class T = void>
class TaskCompletionSource {
public:
    TaskCompletionSource() : producer_(std::make_shared<Producer>()) {}

    Task<T> GetTask() const { return Task<T>(producer_->state); }

    template <class U>
        requires std::constructible_from<T, U&&>
    bool TrySetResult(U&& value) {
        return producer_->state->TrySetValue(std::forward<U>(value));
    }
    bool TrySetResult()
        requires std::is_void_v<T>
    {
        return producer_->state->TrySetValue();
    }
    bool TrySetException(std::exception_ptr error) { return producer_->state->TrySetError(std::move(error)); }
    bool TrySetCanceled() { return TrySetException(std::make_exception_ptr(OperationCanceledException())); }

    template <class U>
        requires std::constructible_from<T, U&&>
    void SetResult(U&& value) {
        Require(TrySetResult(std::forward<U>(value)));
    }
    void SetResult()
        requires std::is_void_v<T>
    {
        Require(TrySetResult());
    }
    void SetException(std::exception_ptr error) { Require(TrySetException(std::move(error))); }
    void SetCanceled() { Require(TrySetCanceled()); }

private:
    static void Require(bool completedNow) {
        if (!completedNow) throw std::logic_error("The task has already completed");
    }
    struct Producer {
        Producer() : state(std::make_shared<detail::TaskState<T>>()) {}
        Producer(const Producer&) = delete;
        Producer& operator=(const Producer&) = delete;
        ~Producer() { state->Abandon(); }
        std::shared_ptr<detail::TaskState<T>> state;
    };
    std::shared_ptr<Producer> producer_;
};

}  // namespace AsyncTools
