/*
 * Keeps a current synchronization context for each thread; a new thread has none until it sets
 * one.
 */
#include <AsyncTools/SynchronizationContext.h>

namespace AsyncTools {
namespace {
thread_local std::shared_ptr<SynchronizationContext> t_current;
}

std::shared_ptr<SynchronizationContext> SynchronizationContext::Current() { return t_current; }

// Affects the calling thread only; null clears its context.
void SynchronizationContext::SetCurrent(std::shared_ptr<SynchronizationContext> context) {
    t_current = std::move(context);
}

}  // namespace AsyncTools
