#pragma once

#include <AsyncTools/Process.h>
#include <AsyncTools/TaskCompletionSource.h>

#include <mutex>
#include <sys/types.h>

namespace AsyncTools {

// A started child process: reaped exactly once, by whoever looks first (the watcher or a caller
// asking whether it has exited).
struct Process::State {
    explicit State(pid_t id) : pid(id) {}

    // Collects the exit status if the child has exited; never blocks. True once it has exited.
    bool TryReap();

    const pid_t pid;
    std::mutex mutex;
    bool exited = false;
    int exitCode = 0;
    TaskCompletionSource<int> exit;
};

}  // namespace AsyncTools
