#include "SharedInstance.h"

#include <AsyncTools/SynchronizationContext.h>
#include <AsyncTools/WorkerPool.h>
#include <Engine/Log.h>

#include <algorithm>
#include <atomic>
#include <stdexcept>

namespace AsyncTools {
namespace {
detail::SharedInstance<WorkerPool>& Holder() {
    static detail::SharedInstance<WorkerPool> holder;
    return holder;
}
std::atomic<bool> stepped{false};
// How long a stepped job may be held back before it runs regardless.
constexpr std::chrono::seconds kHeldTooLong{1};
// Set while the thread that lets held jobs run is running one of them itself.
thread_local bool t_runningHeldJob = false;

// A held job run by the thread that waits for it sees what a worker would: no synchronization
// context, so that what it awaits resumes where it would have on a worker, not inline on the waiter.
class AsIfOnAWorker {
public:
    AsIfOnAWorker() : saved_(SynchronizationContext::Current()) {
        SynchronizationContext::SetCurrent(nullptr);
        t_runningHeldJob = true;
    }
    ~AsIfOnAWorker() {
        t_runningHeldJob = false;
        SynchronizationContext::SetCurrent(std::move(saved_));
    }
    AsIfOnAWorker(const AsIfOnAWorker&) = delete;
    AsIfOnAWorker& operator=(const AsIfOnAWorker&) = delete;

private:
    std::shared_ptr<SynchronizationContext> saved_;
};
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

bool WorkerPool::RunSharedUntilIdle(std::chrono::milliseconds limit) {
    const auto pool = Holder().Peek();
    return !pool || pool->RunUntilIdle(limit);
}

void WorkerPool::SetStepped(bool value) {
    stepped.store(value);
    // Jobs held back by stepping go on at once when it ends.
    if (const auto pool = Holder().Peek()) {
        { std::lock_guard lock(pool->mutex_); }
        pool->wake_.notify_all();
    }
}

bool WorkerPool::Stepped() { return stepped.load(); }

bool WorkerPool::CanTakeJob() const {
    if (jobs_.empty()) return false;
    if (!stepped.load() || stopping_) return true;
    return (gateOpen_ > 0 && running_ == 0) || std::chrono::steady_clock::now() - jobs_.front().posted > kHeldTooLong;
}

WorkerPool::BlockingWait::BlockingWait() : pool_(Holder().Get()) {
    if (!pool_) return;
    {
        std::lock_guard lock(pool_->mutex_);
        ++pool_->gateOpen_;
    }
    pool_->wake_.notify_all();
}

WorkerPool::BlockingWait::~BlockingWait() {
    if (!pool_) return;
    std::lock_guard lock(pool_->mutex_);
    --pool_->gateOpen_;
}

bool WorkerPool::RunUntilIdle(std::chrono::milliseconds limit) {
    if (IsWorkerThread() || t_runningHeldJob) throw std::logic_error("A worker pool cannot wait for itself to be idle");
    std::unique_lock lock(mutex_);
    // Nothing to let run (most frames of a stepped host): the threads are left asleep.
    if (jobs_.empty() && running_ == 0) return true;
    if (stepped.load() && !stopping_) return RunHeldJobsHere(lock, limit);
    ++gateOpen_;
    wake_.notify_all();
    const bool idle = idle_.wait_for(lock, limit, [this] { return jobs_.empty() && running_ == 0; });
    --gateOpen_;
    return idle;
}

bool WorkerPool::RunHeldJobsHere(std::unique_lock<std::mutex>& lock, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        // One at a time, in posting order: a job a worker has taken (let go by a BlockingWait, or held
        // too long) ends before the next one starts.
        if (!idle_.wait_until(lock, deadline, [this] { return running_ == 0; })) return false;
        if (jobs_.empty()) return true;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::function<void()> job = std::move(jobs_.front().run);
        jobs_.pop_front();
        ++running_;
        lock.unlock();
        {
            AsIfOnAWorker asIfOnAWorker;
            try {
                job();
            } catch (...) {
                Engine::Log::Exception(std::current_exception());
            }
            job = nullptr;
        }
        lock.lock();
        --running_;
        idle_.notify_all();
        wake_.notify_all();
    }
}

void WorkerPool::Post(std::function<void()> job) {
    if (!job) throw std::invalid_argument("A worker pool job cannot be empty");
    {
        std::lock_guard lock(mutex_);
        if (stopping_) throw std::logic_error("The worker pool has been shut down");
        jobs_.push_back(Job{std::move(job), std::chrono::steady_clock::now()});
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
            // Stepped, a held-back job is looked at again now and then: it may have waited too long.
            while (!(stopping_ || CanTakeJob())) {
                if (stepped.load() && !jobs_.empty()) {
                    wake_.wait_for(lock, std::chrono::milliseconds(100));
                } else {
                    wake_.wait(lock);
                }
            }
            if (jobs_.empty()) return;
            job = std::move(jobs_.front().run);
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
        // Stepped, the next job waited for this one to end.
        if (stepped.load()) wake_.notify_all();
    }
}

}  // namespace AsyncTools
