#pragma once

#include <Engine/Log.h>

#include <memory>
#include <mutex>

namespace AsyncTools::detail {

// A program-wide service (worker pool, timer, process watcher) made on first use and stopped by
// Shutdown or at program exit; a use after Shutdown makes a fresh one. Users hold a shared
// pointer, so a service stopped meanwhile refuses new work instead of vanishing under them.
template <class Service>
class SharedInstance {
public:
    SharedInstance() {
        // Touch the log's state first, so that it is destroyed after this holder: work still
        // running while the service stops at exit may log.
        Engine::Log::RemoveListener(0);
    }
    ~SharedInstance() { Shutdown(); }

    std::shared_ptr<Service> Get() {
        std::lock_guard lock(mutex_);
        if (!instance_) instance_ = std::make_shared<Service>();
        return instance_;
    }

    // The service if one runs now; never makes one.
    std::shared_ptr<Service> Peek() {
        std::lock_guard lock(mutex_);
        return instance_;
    }

    void Shutdown() {
        std::shared_ptr<Service> stopping;
        {
            std::lock_guard lock(mutex_);
            stopping.swap(instance_);
        }
        if (stopping) stopping->Shutdown();
    }

private:
    std::mutex mutex_;
    std::shared_ptr<Service> instance_;
};

}  // namespace AsyncTools::detail
