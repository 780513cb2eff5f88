#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace Sdk {

// The thread an SDK delivers its notifications on. Deliver hands it a batch and returns once the
// batch has run, so that the caller's frame knows every notification of the batch was delivered.
// Started on first use, joined when destroyed.
class SdkThread {
public:
    SdkThread() = default;
    ~SdkThread();
    SdkThread(const SdkThread&) = delete;
    SdkThread& operator=(const SdkThread&) = delete;

    void Deliver(std::vector<std::function<void()>> batch);
    bool IsSdkThread() const { return std::this_thread::get_id() == thread_.get_id(); }

private:
    void Run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    std::vector<std::function<void()>> batch_;
    bool pending_ = false;
    bool stop_ = false;
    std::thread thread_;
};

}  // namespace Sdk
