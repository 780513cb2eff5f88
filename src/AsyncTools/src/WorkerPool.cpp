#include "SharedInstance.h"

#include <AsyncTools/WorkerPool.h>
#include <Engine/Log.h>

#include <algorithm>
#include <stdexcept>

namespace AsyncTools {
namespace {
detail::SharedInstance<WorkerPool>& Holder() {
    static detail::SharedInstance<WorkerPool> holder;
    return holder;
}
}  // namespace

WorkerPool::WorkerPool(std::size_t threadCount) {
    if (threadCount == 0) throw std::invalid_argument("A worker pool needs at least one thread");
    threads_.reserve(threadCount);
    ids_.reserve(threadCount);
    for (std::size_t i = 0; i < threadCount; ++i) {
        threads_.emplace_back([this] { Run(); });
        ids_.push_back(threads_.back().get_id());
    }
}

WorkerPool::~WorkerPool() { Shutdown(); }

std::shared_ptr<WorkerPool> WorkerPool::Shared() { return Holder().Get(); }
void WorkerPool::ShutdownShared() { Holder().Shutdown(); }

bool WorkerPool::WaitUntilSharedIdle(std::chrono::milliseconds limit) {
    const auto pool = Holder().Peek();
    return !pool || pool->WaitUntilIdle(limit);
}

bool WorkerPool::WaitUntilIdle(std::chrono::milliseconds limit) {
    if (IsWorkerThread()) throw std::logic_error("A worker pool cannot wait for itself to be idle");
    std::unique_lock lock(mutex_);
    return idle_.wait_for(lock, limit, [this] { return jobs_.empty() && running_ == 0; });
}

void WorkerPool::Post(std::function<void()> job) {
    if (!job) throw std::invalid_argument("A worker pool job cannot be empty");
    {
        std::lock_guard lock(mutex_);
        if (stopping_) throw std::logic_error("The worker pool has been shut down");
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
}

bool WorkerPool::IsWorkerThread() const {
    const auto self = std::this_thread::get_id();
    return std::find(ids_.begin(), ids_.end(), self) != ids_.end();
}

void WorkerPool::Shutdown() {
    if (IsWorkerThread()) throw std::logic_error("A worker pool cannot be shut down from one of its own threads");
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    std::lock_guard lock(joinMutex_);
    for (auto& thread : threads_) {
        if (thread.joinable()) thread.join();
    }
}

void WorkerPool::Run() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            if (jobs_.empty()) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
            ++running_;
        }
        try {
            job();
        } catch (...) {
            Engine::Log::Exception(std::current_exception());
        }
        // The job's own state (captures) goes before the pool counts as idle.
        job = nullptr;
        {
            std::lock_guard lock(mutex_);
            --running_;
        }
        idle_.notify_all();
    }
}

}  // namespace AsyncTools
