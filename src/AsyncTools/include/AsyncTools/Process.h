#pragma once

#include <AsyncTools/Task.h>

#include <memory>
#include <string>
#include <vector>

namespace AsyncTools {

// An external program started without a shell: the arguments are passed as they are, the first
// one names the program (looked up in PATH). A background watcher reaps it once it exits, so the
// main thread never blocks; co_await on a process yields its exit code (at once if it has already
// exited). A process killed by a signal exits with 128 + the signal number.
class Process {
public:
    // Throws std::invalid_argument without a program, std::system_error if it cannot be started.
    static Process Start(const std::vector<std::string>& arguments);

    int Id() const;
    bool HasExited() const;
    // Throws std::logic_error while the process is running.
    int ExitCode() const;
    Task<int> WaitForExitAsync() const;
    detail::TaskAwaiter<int> operator co_await() const { return WaitForExitAsync().operator co_await(); }

    struct State;

private:
    explicit Process(std::shared_ptr<State> state) : state_(std::move(state)) {}
    std::shared_ptr<State> state_;
};

}  // namespace AsyncTools
