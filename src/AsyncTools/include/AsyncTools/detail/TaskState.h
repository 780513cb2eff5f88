#pragma once

#include <atomic>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

namespace AsyncTools::detail {

// What a task's handles, its coroutine and its completion source share: the outcome, once known,
// and the continuations waiting for it. Completion and waiting may happen on different threads.
class TaskStateBase {
public:
    TaskStateBase() = default;
    TaskStateBase(const TaskStateBase&) = delete;
    TaskStateBase& operator=(const TaskStateBase&) = delete;
    // An error that nobody took is logged here, when the last handle to the task goes away.
    virtual ~TaskStateBase();

    bool IsCompleted() const;
    bool IsFaulted() const;
    // The error (empty if none); taking it counts as observing it.
    std::exception_ptr TakeError() const;

    // Stores the continuation and returns true while the task is pending; returns false (and leaves
    // the continuation with the caller) once it has completed, so the caller goes on at once.
    bool TryAddContinuation(std::function<void()>& continuation);

    // The last producer (the coroutine or every completion source) went away before completing:
    // nothing can complete the task any more, so whatever waits for it is dropped, now and later.
    // Dropping a continuation frees the coroutine waiting in it; this also breaks the cycle of a
    // coroutine that holds the very task it waits for.
    void Abandon();

protected:
    // Stores the outcome under the lock, then runs the continuations outside it.
    template <class Store>
    bool TryComplete(Store&& store) {
        std::vector<std::function<void()>> continuations;
        {
            std::lock_guard lock(mutex_);
            if (completed_) return false;
            store();
            completed_ = true;
            continuations.swap(continuations_);
        }
        RunContinuations(continuations);
        return true;
    }
    // Under the lock: throws if pending, rethrows (and observes) the error.
    void CheckOutcomeLocked() const;

    mutable std::mutex mutex_;
    bool completed_ = false;
    bool abandoned_ = false;
    std::exception_ptr error_;
    mutable std::atomic<bool> observed_{false};

private:
    static void RunContinuations(std::vector<std::function<void()>>& continuations);
    std::vector<std::function<void()>> continuations_;
};

template <class T>
class TaskState final : public TaskStateBase {
    static_assert(!std::is_reference_v<T>, "A task holds a value, not a reference");

public:
    template <class U>
    bool TrySetValue(U&& value) {
        return TryComplete([&] { value_.emplace(std::forward<U>(value)); });
    }
    bool TrySetError(std::exception_ptr error) {
        if (!error) throw std::invalid_argument("A task cannot fail without an error");
        return TryComplete([&] { error_ = std::move(error); });
    }

    // Every reader gets a copy; a value that cannot be copied goes to the first reader only.
    T Get() {
        std::lock_guard lock(mutex_);
        CheckOutcomeLocked();
        if constexpr (std::is_copy_constructible_v<T>) {
            return *value_;
        } else {
            if (taken_) throw std::logic_error("The task's value has already been taken");
            taken_ = true;
            return std::move(*value_);
        }
    }

private:
    std::optional<T> value_;
    bool taken_ = false;
};

template <>
class TaskState<void> final : public TaskStateBase {
public:
    bool TrySetValue() {
        return TryComplete([] {});
    }
    bool TrySetError(std::exception_ptr error) {
        if (!error) throw std::invalid_argument("A task cannot fail without an error");
        return TryComplete([&] { error_ = std::move(error); });
    }
    void Get() {
        std::lock_guard lock(mutex_);
        CheckOutcomeLocked();
    }
};

}  // namespace AsyncTools::detail
