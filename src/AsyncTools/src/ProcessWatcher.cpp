/*
 * Polls started children from one background thread so that their exit tasks complete without
 * anyone asking. Watch adds a process to the shared list and wakes the thread; Run reaps from a
 * copy of that list and then removes what has exited. The mutex guards the list and the stop flag,
 * and is released while processes are reaped.
 */
#include "ProcessWatcher.h"

#include "ProcessState.h"
#include "SharedInstance.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>

namespace AsyncTools::detail {
namespace {
// How often running children are looked at; short enough that an exit is noticed within a frame.
constexpr auto kPollInterval = std::chrono::milliseconds(2);

SharedInstance<ProcessWatcher>& Holder() {
    static SharedInstance<ProcessWatcher> holder;
    return holder;
}
}  // namespace

ProcessWatcher::ProcessWatcher() : thread_([this] { Run(); }) {}

ProcessWatcher::~ProcessWatcher() { Shutdown(); }

std::shared_ptr<ProcessWatcher> ProcessWatcher::Shared() { return Holder().Get(); }
void ProcessWatcher::ShutdownShared() { Holder().Shutdown(); }

void ProcessWatcher::Watch(std::shared_ptr<Process::State> process) {
    {
        std::lock_guard lock(mutex_);
        if (stopping_) throw std::logic_error("The process watcher has been shut down");
        watched_.push_back(std::move(process));
    }
    wake_.notify_one();
}

void ProcessWatcher::Shutdown() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    // A second caller waits here until the first has joined, then finds nothing left to join.
    std::lock_guard lock(joinMutex_);
    if (thread_.joinable()) thread_.join();
    std::lock_guard listLock(mutex_);
    watched_.clear();
}

void ProcessWatcher::Run() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        if (watched_.empty()) {
            wake_.wait(lock, [this] { return stopping_ || !watched_.empty(); });
            continue;
        }
        // The copy lets Watch add processes while this pass runs unlocked.
        auto watched = watched_;
        lock.unlock();
        // Reaping completes the exit tasks, whose continuations may run here: no lock is held.
        std::vector<Process::State*> exited;
        for (const auto& process : watched) {
            if (process->TryReap()) exited.push_back(process.get());
        }
        watched.clear();
        lock.lock();
        // Matched by pointer, not position, since Watch may have grown the list meanwhile.
        watched_.erase(std::remove_if(watched_.begin(), watched_.end(),
                                      [&](const auto& p) {
                                          return std::find(exited.begin(), exited.end(), p.get()) != exited.end();
                                      }),
                       watched_.end());
        // Only stopping ends this wait early; a process added during it is looked at in the next
        // pass.
        if (!watched_.empty()) wake_.wait_for(lock, kPollInterval, [this] { return stopping_; });
    }
}

}  // namespace AsyncTools::detail
