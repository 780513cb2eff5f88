#pragma once

#include <AsyncTools/SynchronizationContext.h>

#include <functional>
#include <mutex>

namespace Engine {
class MainThreadQueue;
}

namespace AsyncTools {

// The main thread's context: posts go to the engine runtime's main-thread queue, which the frame
// drains. It outlives any one runtime; while no runtime is bound, posted work is dropped (which
// also frees the coroutines waiting in it) with a warning.
class MainQueueContext final : public SynchronizationContext {
public:
    void Bind(Engine::MainThreadQueue* queue);
    void Post(std::function<void()> action) override;

private:
    std::mutex mutex_;
    Engine::MainThreadQueue* queue_ = nullptr;
};

}  // namespace AsyncTools
