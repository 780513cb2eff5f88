#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

namespace AsyncTools::detail {

// One thread that runs actions when their delays end (actions due together run in scheduling
// order). Shutdown drops the actions still waiting.
class TimerThread {
public:
    TimerThread();
    ~TimerThread();
    TimerThread(const TimerThread&) = delete;
    TimerThread& operator=(const TimerThread&) = delete;

    // Throws std::logic_error once shut down.
    void Schedule(std::chrono::milliseconds delay, std::function<void()> action);
    void Shutdown();

    static std::shared_ptr<TimerThread> Shared();
    static void ShutdownShared();

private:
    using Clock = std::chrono::steady_clock;
    void Run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::multimap<Clock::time_point, std::function<void()>> due_;
    bool stopping_ = false;
    std::mutex joinMutex_;
    std::thread thread_;
};

}  // namespace AsyncTools::detail
