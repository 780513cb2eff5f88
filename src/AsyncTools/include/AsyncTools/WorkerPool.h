#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace AsyncTools {

// A few threads that run posted jobs in posting order. A job's error is logged and the thread goes
// on. Shutdown lets the jobs already queued finish, then joins the threads.
class WorkerPool {
public:
    explicit WorkerPool(std::size_t threadCount = 2);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // Throws std::invalid_argument for an empty job and std::logic_error once shut down.
    void Post(std::function<void()> job);
    // Idempotent. Throws std::logic_error when called from one of the pool's own threads.
    void Shutdown();

    bool IsWorkerThread() const;
    std::size_t threadCount() const { return ids_.size(); }

    // The program-wide pool (two threads), made on first use; ShutdownShared joins it, and the next
    // use makes a fresh one.
    static std::shared_ptr<WorkerPool> Shared();
    static void ShutdownShared();

private:
    void Run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    bool stopping_ = false;
    std::mutex joinMutex_;
    std::vector<std::thread::id> ids_;  // fixed once the threads run; read without locking
    std::vector<std::thread> threads_;
};

}  // namespace AsyncTools
