/*
 * Starts child processes and reports how they ended. Start spawns the child and hands its shared
 * state to the watcher thread. From then on the watcher and the queries on a Process all go
 * through TryReap, which records the exit under the state's mutex and then completes the task that
 * WaitForExitAsync returns.
 */
#include "ProcessState.h"
#include "ProcessWatcher.h"

#include <AsyncTools/Process.h>

#include <cerrno>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>
#include <system_error>

extern char** environ;

namespace AsyncTools {

bool Process::State::TryReap() {
    int status = 0;
    int lostError = 0;
    {
        std::lock_guard lock(mutex);
        if (exited) return true;
        pid_t result;
        do {
            // WNOHANG makes a result of 0 mean the child is still running.
            result = ::waitpid(pid, &status, WNOHANG);
        } while (result < 0 && errno == EINTR);
        if (result == 0) return false;
        // Set even when waitpid failed: a reaped pid may be reused by the system, so it must not
        // be waited for again.
        exited = true;
        if (result < 0) {
            lostError = errno;
            exitCode = -1;
        } else if (WIFEXITED(status)) {
            exitCode = WEXITSTATUS(status);
        } else if (WIFSIGNALED(status)) {
            // The shell's convention for a death by signal: SIGKILL (9) gives 137.
            exitCode = 128 + WTERMSIG(status);
        } else {
            exitCode = -1;
        }
    }
    // Completed outside the lock: continuations may run here and ask about this process again.
    if (lostError != 0) {
        // Someone else reaped the child (or children are reaped automatically): the exit code is lost.
        exit.TrySetException(std::make_exception_ptr(std::system_error(
            lostError, std::generic_category(), "The exit code of process " + std::to_string(pid) + " is lost")));
    } else {
        exit.TrySetResult(exitCode);
    }
    return true;
}

Process Process::Start(const std::vector<std::string>& arguments) {
    if (arguments.empty() || arguments.front().empty()) {
        throw std::invalid_argument("A process needs a program to run");
    }
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 1);
    // The pointers borrow from arguments, which outlives the spawn call.
    for (const auto& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    pid_t pid = 0;
    // Returns the error number itself instead of setting errno; a program name without a slash is
    // looked up in PATH.
    const int error = ::posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ);
    if (error != 0) {
        throw std::system_error(error, std::generic_category(), "Could not start '" + arguments.front() + "'");
    }
    auto state = std::make_shared<State>(pid);
    detail::ProcessWatcher::Shared()->Watch(state);
    return Process(std::move(state));
}

int Process::Id() const { return static_cast<int>(state_->pid); }

bool Process::HasExited() const { return state_->TryReap(); }

int Process::ExitCode() const {
    if (!state_->TryReap()) throw std::logic_error("The process has not exited yet");
    std::lock_guard lock(state_->mutex);
    return state_->exitCode;
}

Task<int> Process::WaitForExitAsync() const {
    // Looks now, so an exit need not wait for the watcher's next pass.
    state_->TryReap();
    return state_->exit.GetTask();
}

}  // namespace AsyncTools
