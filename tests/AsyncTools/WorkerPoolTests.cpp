/*
 * Posts jobs to a fixed-size worker pool and checks their effects once Shutdown, the destructor or
 * RunUntilIdle has drained it. What jobs write from pool threads is atomic or guarded by a mutex;
 * in the stepped block they run on the test's own thread, so plain variables are enough there.
 * Stepped mode and the shared pool are static and outlive a single test, so the tests that use
 * them switch them off or shut them down before they end.
 */
#include "AsyncTestSupport.h"

#include <AsyncTools/SynchronizationContext.h>
#include <AsyncTools/WorkerPool.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>

namespace AsyncToolsTests {
namespace {

using AsyncTools::WorkerPool;
using Engine::LogLevel;

TEST(WorkerPool, RunsEveryQueuedJobOnItsThreadsBeforeShutdownReturns) {
    std::atomic<int> runs{0};
    std::mutex mutex;
    std::set<std::thread::id> threads;
    WorkerPool pool(2);
    EXPECT_EQ(pool.threadCount(), 2u);
    for (int i = 0; i < 200; ++i) {
        // The job captures locals by reference, which is valid because Shutdown waits for the jobs
        // before those locals leave scope.
        pool.Post([&] {
            {
                std::lock_guard lock(mutex);
                threads.insert(std::this_thread::get_id());
            }
            ++runs;
        });
    }
    pool.Shutdown();
    EXPECT_EQ(runs.load(), 200);
    // At most two, not exactly two: one worker may take all 200 jobs before the other gets a turn.
    EXPECT_LE(threads.size(), 2u);
    EXPECT_EQ(threads.count(std::this_thread::get_id()), 0u);
    EXPECT_NO_THROW(pool.Shutdown()) << "a second shutdown does nothing";
}

TEST(WorkerPool, FailingJobIsLoggedAndThePoolGoesOn) {
    LogCapture log;
    std::atomic<int> runs{0};
    {
        // With a single thread the throwing job runs first, so a count of 1 shows the same worker
        // survived it. Leaving the scope destroys the pool, which has to finish both jobs before
        // the checks below.
        WorkerPool pool(1);
        pool.Post([] { throw std::runtime_error("job broke"); });
        pool.Post([&] { ++runs; });
    }
    EXPECT_EQ(runs.load(), 1);
    EXPECT_EQ(log.Messages(LogLevel::Exception), std::vector<std::string>{"job broke"});
}

TEST(WorkerPool, RejectsBadUse) {
    EXPECT_THROW(WorkerPool(0), std::invalid_argument);
    WorkerPool pool(1);
    EXPECT_THROW(pool.Post(nullptr), std::invalid_argument);
    std::atomic<bool> refused{false};
    std::atomic<bool> done{false};
    pool.Post([&] {
        try {
            pool.Shutdown();
        } catch (const std::logic_error&) {
            refused = true;
        }
        // Set after refused, so once the loop below sees done, refused has its final value.
        done = true;
    });
    // A bounded wait: up to 5000 sleeps of at least 1 ms, ended early by the job.
    for (int i = 0; i < 5000 && !done; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_TRUE(refused) << "a pool cannot join itself";
    // The refused call must leave the pool intact, since this one, made from outside, still has to
    // join it.
    pool.Shutdown();
    EXPECT_THROW(pool.Post([] {}), std::logic_error);
}

// Stepped, the thread that lets the held jobs run runs them itself, in posting order (a job's own
// posts included), without its synchronization context; a failing job is logged, and a job that
// would wait for its own pool is refused. Unstepped, the workers run them.
TEST(WorkerPool, SteppedTheWaitingThreadRunsTheHeldJobsInOrderAsAWorkerWould) {
    // The mode is static, so a destructor resets it even when an exception leaves the block.
    struct SteppedScope {
        SteppedScope() { WorkerPool::SetStepped(true); }
        ~SteppedScope() { WorkerPool::SetStepped(false); }
    };
    // Its identity is what counts: jobs must see no context while it is current on the caller, and
    // it must be current again afterwards.
    struct MarkContext final : AsyncTools::SynchronizationContext {
        void Post(std::function<void()> action) override { action(); }
    };
    LogCapture log;
    WorkerPool pool(2);
    std::vector<std::string> order;
    std::vector<bool> onCaller;
    bool hadContext = false;
    bool refused = false;
    const auto self = std::this_thread::get_id();
    const auto mark = std::make_shared<MarkContext>();
    const auto saved = AsyncTools::SynchronizationContext::Current();
    AsyncTools::SynchronizationContext::SetCurrent(mark);
    {
        SteppedScope stepped;
        pool.Post([&] {
            order.push_back("first");
            onCaller.push_back(std::this_thread::get_id() == self);
            hadContext = AsyncTools::SynchronizationContext::Current() != nullptr;
            // Posted while two jobs are already waiting, so it goes behind them: first, third,
            // posted by first.
            pool.Post([&] { order.push_back("posted by first"); });
        });
        pool.Post([] { throw std::runtime_error("held job broke"); });
        pool.Post([&] {
            order.push_back("third");
            onCaller.push_back(std::this_thread::get_id() == self);
            try {
                pool.RunUntilIdle(std::chrono::seconds(1));
            } catch (const std::logic_error&) {
                refused = true;
            }
        });
        EXPECT_TRUE(pool.RunUntilIdle(std::chrono::seconds(10)));
    }
    EXPECT_EQ(AsyncTools::SynchronizationContext::Current(), mark) << "the caller's context comes back";
    AsyncTools::SynchronizationContext::SetCurrent(saved);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "third", "posted by first"}));
    EXPECT_EQ(onCaller, (std::vector<bool>{true, true}));
    EXPECT_FALSE(hadContext);
    EXPECT_TRUE(refused);
    EXPECT_EQ(log.Messages(LogLevel::Exception), std::vector<std::string>{"held job broke"});

    std::atomic<bool> onWorker{false};
    pool.Post([&] { onWorker = std::this_thread::get_id() != self; });
    EXPECT_TRUE(pool.RunUntilIdle(std::chrono::seconds(10)));
    EXPECT_TRUE(onWorker);
}

TEST(WorkerPool, SharedPoolHasTwoThreadsAndIsRemadeAfterShutdown) {
    auto first = WorkerPool::Shared();
    EXPECT_EQ(first->threadCount(), 2u);
    EXPECT_EQ(WorkerPool::Shared(), first);
    WorkerPool::ShutdownShared();
    // The local pointer keeps the old pool object alive, so posting to it is refused rather than
    // undefined.
    EXPECT_THROW(first->Post([] {}), std::logic_error);
    auto second = WorkerPool::Shared();
    EXPECT_NE(second, first);
    std::atomic<bool> ran{false};
    second->Post([&] { ran = true; });
    // Drains the job before ran is read, and leaves no running shared pool behind for later tests.
    WorkerPool::ShutdownShared();
    EXPECT_TRUE(ran);
}

}  // namespace
}  // namespace AsyncToolsTests
