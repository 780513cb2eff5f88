#pragma once

#include <chrono>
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

    // Blocks until no job is queued or running, at most `limit`; false when the limit passed first. A
    // host that steps simulated time waits here between frames, so that what a frame handed to the
    // pool is back before the next frame, whatever the machine's speed. Throws std::logic_error from
    // one of the pool's own threads (it would wait for itself).
    bool WaitUntilIdle(std::chrono::milliseconds limit);

    bool IsWorkerThread() const;
    std::size_t threadCount() const { return ids_.size(); }

    // The program-wide pool (two threads), made on first use; ShutdownShared joins it, and the next
    // use makes a fresh one.
    static std::shared_ptr<WorkerPool> Shared();
    static void ShutdownShared();
    // WaitUntilIdle of the program-wide pool; true at once when there is none.
    static bool WaitUntilSharedIdle(std::chrono::milliseconds limit);

private:
    void Run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::function<void()>> jobs_;
    std::size_t running_ = 0;  // jobs taken and not finished, under mutex_
    bool stopping_ = false;
    std::mutex joinMutex_;
    std::vector<std::thread::id> ids_;  // fixed once the threads run; read without locking
    std::vector<std::thread> threads_;
};

}  // namespace AsyncTools
