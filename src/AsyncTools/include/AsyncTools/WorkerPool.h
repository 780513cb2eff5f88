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

    // Lets the queued jobs run and blocks until none is queued or running, at most `limit`; false when
    // the limit passed first. A host that steps simulated time calls it between frames, so that what a
    // frame handed to the pool is back before the next frame, whatever the machine's speed. Stepped,
    // the calling thread runs the held jobs itself, one at a time in posting order, as a worker
    // would (without its synchronization context): it would only wait for them, and handing a short
    // job to a sleeping worker costs more than the job. The limit is then looked at between jobs.
    // Throws std::logic_error from one of the pool's own threads or from a job it runs (it would
    // wait for itself).
    bool RunUntilIdle(std::chrono::milliseconds limit);

    bool IsWorkerThread() const;
    std::size_t threadCount() const { return ids_.size(); }

    // The program-wide pool (two threads), made on first use; ShutdownShared joins it, and the next
    // use makes a fresh one.
    static std::shared_ptr<WorkerPool> Shared();
    static void ShutdownShared();
    // RunUntilIdle of the program-wide pool; true at once when there is none.
    static bool RunSharedUntilIdle(std::chrono::milliseconds limit);

    // Stepped mode, for every pool of the program: jobs wait while the main thread runs a frame and
    // run one at a time, in posting order, only inside RunUntilIdle, so that neither their results nor
    // the order of their log lines depend on how the threads are scheduled. Off by default, and off
    // while a pool shuts down (its queued jobs then finish as usual).
    static void SetStepped(bool stepped);
    static bool Stepped();

    // Held by a thread that blocks until a job of the program-wide pool has run (the main thread
    // waiting for a fetch handler): while it lives, stepped jobs may run, one at a time, as they do
    // between frames. A job held back for more than a second with nobody letting it run is run anyway
    // (something blocks on it without saying so), so stepping can slow the game but never stop it.
    class BlockingWait {
    public:
        BlockingWait();
        ~BlockingWait();
        BlockingWait(const BlockingWait&) = delete;
        BlockingWait& operator=(const BlockingWait&) = delete;

    private:
        std::shared_ptr<WorkerPool> pool_;
    };

private:
    void Run();
    bool CanTakeJob() const;  // under mutex_
    bool RunHeldJobsHere(std::unique_lock<std::mutex>& lock, std::chrono::milliseconds limit);

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    struct Job {
        std::function<void()> run;
        std::chrono::steady_clock::time_point posted;
    };
    std::deque<Job> jobs_;
    std::size_t running_ = 0;  // jobs taken and not finished, under mutex_
    int gateOpen_ = 0;         // RunUntilIdle and BlockingWaits under way, under mutex_
    bool stopping_ = false;
    std::mutex joinMutex_;
    std::vector<std::thread::id> ids_;  // fixed once the threads run; read without locking
    std::vector<std::thread> threads_;
};

}  // namespace AsyncTools
