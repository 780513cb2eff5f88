/*
 * Holds the part of a task's state that does not depend on its result type: completion, error and
 * waiting continuations, all guarded by one mutex. A continuation is either stored until
 * completion, refused because the task has already completed, or dropped because it was abandoned.
 */
#include <AsyncTools/detail/TaskState.h>
#include <Engine/Log.h>

namespace AsyncTools::detail {

TaskStateBase::~TaskStateBase() {
    // An error that nobody took or had rethrown is logged here, so it does not vanish with the
    // task.
    if (error_ && !observed_.load()) Engine::Log::Exception(error_);
}

bool TaskStateBase::IsCompleted() const {
    std::lock_guard lock(mutex_);
    return completed_;
}

bool TaskStateBase::IsFaulted() const {
    std::lock_guard lock(mutex_);
    return completed_ && error_;
}

std::exception_ptr TaskStateBase::TakeError() const {
    std::lock_guard lock(mutex_);
    if (error_) observed_.store(true);
    return error_;
}

bool TaskStateBase::TryAddContinuation(std::function<void()>& continuation) {
    std::function<void()> dropped;
    std::lock_guard lock(mutex_);
    // On false the continuation has not been moved from, so the caller still owns it.
    if (completed_) return false;
    if (abandoned_) {
        // Destroyed after the lock is released (declared before it).
        dropped = std::move(continuation);
    } else {
        continuations_.push_back(std::move(continuation));
    }
    return true;
}

void TaskStateBase::Abandon() {
    std::vector<std::function<void()>> dropped;
    std::lock_guard lock(mutex_);
    if (completed_) return;
    abandoned_ = true;
    // Declared before the lock, dropped destroys the continuations after the mutex is released.
    dropped.swap(continuations_);
}

// Takes no lock itself: the caller must already hold mutex_.
void TaskStateBase::CheckOutcomeLocked() const {
    if (!completed_) throw std::logic_error("The task has not completed yet");
    if (error_) {
        observed_.store(true);
        std::rethrow_exception(error_);
    }
}

void TaskStateBase::RunContinuations(std::vector<std::function<void()>>& continuations) {
    for (auto& continuation : continuations) {
        // Continuations resume coroutines, which keep their own errors; anything else that escapes
        // must not stop the others from running.
        try {
            continuation();
        } catch (...) {
            Engine::Log::Exception(std::current_exception());
        }
    }
}

}  // namespace AsyncTools::detail
