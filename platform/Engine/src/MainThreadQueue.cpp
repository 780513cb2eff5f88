#include <Engine/Guard.h>
#include <Engine/MainThreadQueue.h>

namespace Engine {

void MainThreadQueue::Post(std::function<void()> job) {
    std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
}

void MainThreadQueue::Drain() {
    std::vector<std::function<void()>> jobs;
    {
        std::lock_guard lock(mutex_);
        jobs.swap(jobs_);
    }
    for (auto& job : jobs) {
        // One failing job must not drop the others posted in the same frame.
        Guarded("main thread queue", "queued action", job);
    }
}

}  // namespace Engine
