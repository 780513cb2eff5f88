/*
 * Runs delayed actions on one thread, kept in a map ordered by due time. Schedule inserts and
 * wakes the thread; Run sleeps until the earliest entry is due, then moves out everything due and
 * runs it unlocked, so an action may schedule another.
 */
#include "TimerThread.h"

#include "SharedInstance.h"

#include <Engine/Log.h>

#include <stdexcept>
#include <vector>

namespace AsyncTools::detail {
namespace {
SharedInstance<TimerThread>& Holder() {
    static SharedInstance<TimerThread> holder;
    return holder;
}
}  // namespace

TimerThread::TimerThread() : thread_([this] { Run(); }) {}

TimerThread::~TimerThread() { Shutdown(); }

std::shared_ptr<TimerThread> TimerThread::Shared() { return Holder().Get(); }
void TimerThread::ShutdownShared() { Holder().Shutdown(); }

void TimerThread::Schedule(std::chrono::milliseconds delay, std::function<void()> action) {
    // An empty action is ignored, even after shutdown.
    if (!action) return;
    {
        std::lock_guard lock(mutex_);
        if (stopping_) throw std::logic_error("The timer thread has been shut down");
        due_.emplace(Clock::now() + delay, std::move(action));
    }
    // The new action may be due first: a thread sleeping for 500 ms must wake to serve one due in
    // 20 ms.
    wake_.notify_one();
}

void TimerThread::Shutdown() {
    std::multimap<Clock::time_point, std::function<void()>> dropped;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        dropped.swap(due_);
    }
    wake_.notify_one();
    {
        std::lock_guard lock(joinMutex_);
        if (thread_.joinable()) {
            // A thread cannot join itself, so a call from an action is refused.
            if (thread_.get_id() == std::this_thread::get_id()) {
                throw std::logic_error("The timer thread cannot be shut down from its own actions");
            }
            thread_.join();
        }
    }
    // Dropped here, outside every lock: the actions may own coroutines that go with them.
}

void TimerThread::Run() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        if (due_.empty()) {
            // Needs no predicate: after any wakeup, spurious or not, the loop checks everything
            // again.
            wake_.wait(lock);
            continue;
        }
        const auto next = due_.begin()->first;
        if (Clock::now() < next) {
            wake_.wait_until(lock, next);
            continue;
        }
        std::vector<std::function<void()>> ready;
        // Read once, so that actions falling due during the collection wait for the next round.
        const auto now = Clock::now();
        while (!due_.empty() && due_.begin()->first <= now) {
            ready.push_back(std::move(due_.begin()->second));
            due_.erase(due_.begin());
        }
        lock.unlock();
        for (auto& action : ready) {
            try {
                action();
            } catch (...) {
                Engine::Log::Exception(std::current_exception());
            }
        }
        // Destroys the captures before the lock is retaken, as their destructors may call
        // Schedule.
        ready.clear();
        lock.lock();
    }
}

}  // namespace AsyncTools::detail
