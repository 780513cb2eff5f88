/*
 * Runs batches of notifications on one worker thread and makes the caller wait for the result.
 * Deliver starts the worker with the first non-empty batch and sets pending_; Run takes the batch,
 * executes it and clears the flag to wake the caller.
 */
#include "SdkThread.h"

#include <Engine/Guard.h>

namespace Sdk {

SdkThread::~SdkThread() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    // If nothing was ever delivered, no thread was started and there is none to join.
    if (thread_.joinable()) thread_.join();
}

void SdkThread::Deliver(std::vector<std::function<void()>> batch) {
    if (batch.empty()) return;
    if (IsSdkThread()) {
        // Raised from a notification: deliver in place rather than wait for ourselves.
        for (auto& action : batch) Engine::Guarded("Ad SDK", "notification", action);
        return;
    }
    std::unique_lock lock(mutex_);
    if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
    // Waits out another caller's batch, which would otherwise be overwritten.
    done_.wait(lock, [this] { return !pending_; });
    batch_ = std::move(batch);
    pending_ = true;
    wake_.notify_all();
    done_.wait(lock, [this] { return !pending_ || stop_; });
}

void SdkThread::Run() {
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return pending_ || stop_; });
        if (pending_) {
            // The actions run unlocked while pending_ stays true, so another Deliver keeps
            // waiting.
            auto batch = std::move(batch_);
            batch_.clear();
            lock.unlock();
            for (auto& action : batch) Engine::Guarded("Ad SDK", "notification", action);
            lock.lock();
            pending_ = false;
            done_.notify_all();
        }
        // Tested after the batch, so work already handed over is finished before the thread ends.
        if (stop_) return;
    }
}

}  // namespace Sdk
