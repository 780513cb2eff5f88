#pragma once

#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace Engine {

// Work posted from any thread to run on the main thread; the host drains it once per frame. Work
// posted while the queue drains waits for the next frame, so a job that re-posts itself cannot
// starve the frame.
class MainThreadQueue {
public:
    MainThreadQueue() : mainThread_(std::this_thread::get_id()) {}

    void Post(std::function<void()> job);
    void Drain();
    bool IsMainThread() const { return std::this_thread::get_id() == mainThread_; }
    std::thread::id mainThreadId() const { return mainThread_; }

private:
    std::mutex mutex_;
    std::vector<std::function<void()>> jobs_;
    std::thread::id mainThread_;
};

}  // namespace Engine
