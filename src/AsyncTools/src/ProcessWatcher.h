#pragma once

#include <AsyncTools/Process.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace AsyncTools::detail {

// A background thread that reaps the started processes, looking every few milliseconds while
// any is running and sleeping otherwise. Shutdown stops looking; children still running then are
// left to the operating system.
class ProcessWatcher {
public:
    ProcessWatcher();
    ~ProcessWatcher();
    ProcessWatcher(const ProcessWatcher&) = delete;
    ProcessWatcher& operator=(const ProcessWatcher&) = delete;

    void Watch(std::shared_ptr<Process::State> process);
    void Shutdown();

    static std::shared_ptr<ProcessWatcher> Shared();
    static void ShutdownShared();

private:
    void Run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::vector<std::shared_ptr<Process::State>> watched_;
    bool stopping_ = false;
    std::mutex joinMutex_;
    std::thread thread_;
};

}  // namespace AsyncTools::detail
