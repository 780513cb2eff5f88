#pragma once

#include <functional>
#include <memory>

namespace AsyncTools {

// A place where continuations can be sent to run, such as the main thread's per-frame queue.
// Each thread may have a current context; threads of the worker pool and the timer have none.
class SynchronizationContext {
public:
    virtual ~SynchronizationContext() = default;

    // Queues the action to run in this context; may be called from any thread.
    virtual void Post(std::function<void()> action) = 0;

    // The calling thread's context (empty when it has none).
    static std::shared_ptr<SynchronizationContext> Current();
    static void SetCurrent(std::shared_ptr<SynchronizationContext> context);
};

}  // namespace AsyncTools
