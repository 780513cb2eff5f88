#include "MainQueueContext.h"

#include <Engine/Log.h>
#include <Engine/MainThreadQueue.h>

namespace AsyncTools {

void MainQueueContext::Bind(Engine::MainThreadQueue* queue) {
    std::lock_guard lock(mutex_);
    queue_ = queue;
}

void MainQueueContext::Post(std::function<void()> action) {
    {
        // Held while posting so that the runtime cannot unbind (and destroy its queue) mid-post.
        std::lock_guard lock(mutex_);
        if (queue_ != nullptr) {
            queue_->Post(std::move(action));
            return;
        }
    }
    Engine::Log::Warning("Work for the main thread was dropped: the engine is not running");
    // The action is destroyed here, outside the lock: it may own a coroutine that goes with it.
}

}  // namespace AsyncTools
