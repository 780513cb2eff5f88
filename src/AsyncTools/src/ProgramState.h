#pragma once

#include "MainQueueContext.h"

#include <AsyncTools/NextFrameHelper.h>
#include <AsyncTools/Waits.h>
#include <Engine/Object.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>

namespace AsyncTools::detail {

// What Initialize sets up once for the whole program. The context and the shared waits are made
// on the first Initialize and kept, so that handles to them stay valid across engine restarts.
struct ProgramState {
    static ProgramState& Get();

    std::atomic<std::thread::id> mainThreadId{};
    std::mutex mutex;
    std::shared_ptr<MainQueueContext> mainContext;
    std::shared_ptr<SynchronizationContextAwaiter> mainThreadWait;
    std::shared_ptr<ThreadPoolContextAwaiter> threadPoolWait;
    std::shared_ptr<NextFrameAwaiter> nextFrameWait;
    Engine::Ref<NextFrameHelper> helper;

    std::shared_ptr<MainQueueContext> RequireMainContext();
};

// Queues the action on the frame job queue, reaching the main thread first if need be.
void EnqueueNextFrame(std::function<void()> action);

}  // namespace AsyncTools::detail
