/*
 * Starts an Xvfb child process on a display number that looks free and points DISPLAY at it until
 * destruction. The constructor tries up to 40 numbers, waiting for each child to open its socket
 * or exit. Only a socket sets pid_, which running() and the destructor go by; otherwise failure_
 * holds a reason.
 */
#include "XvfbDisplay.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <unistd.h>
#include <sys/wait.h>

namespace DesktopTests {

XvfbDisplay::XvfbDisplay() {
    if (const char* display = std::getenv("DISPLAY")) {
        hadDisplay_ = true;
        // Copied into a string because the later setenv may invalidate the pointer getenv
        // returned.
        previousDisplay_ = display;
    }
    // A display number nobody uses: no socket and no lock file. Numbers are spread by process id so
    // that tests running side by side rarely try the same one.
    for (int attempt = 0; attempt < 40 && pid_ <= 0; ++attempt) {
        // Yields 100 to 899: process 1234 tries 534 first, then 541.
        const int number = 100 + static_cast<int>((getpid() + attempt * 7) % 800);
        const std::string socket = "/tmp/.X11-unix/X" + std::to_string(number);
        const std::string lock = "/tmp/.X" + std::to_string(number) + "-lock";
        if (std::filesystem::exists(socket) || std::filesystem::exists(lock)) continue;
        const std::string name = ":" + std::to_string(number);
        const pid_t child = fork();
        if (child == 0) {
            const char* const args[] = {"Xvfb", name.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp", "-noreset", nullptr};
            std::freopen("/dev/null", "w", stdout);
            std::freopen("/dev/null", "w", stderr);
            execvp("Xvfb", const_cast<char* const*>(args));
            // Reached only if execvp failed. _exit skips the exit handlers and stream buffers
            // inherited from the test process, and 127 tells the wait loop that the program could
            // not be run.
            _exit(127);
        }
        if (child < 0) {
            failure_ = "fork failed";
            return;
        }
        // Up: its socket appears. Gone: it exited (not installed, or the number was taken after all).
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < deadline) {
            int status = 0;
            // WNOHANG makes this a poll: it returns 0 while the child still runs, and a match also
            // reaps it.
            if (waitpid(child, &status, WNOHANG) == child) {
                failure_ = WIFEXITED(status) && WEXITSTATUS(status) == 127 ? "Xvfb is not installed (Debian package xvfb)"
                                                                             : "Xvfb exited at start";
                break;
            }
            if (std::filesystem::exists(socket)) {
                pid_ = child;
                setenv("DISPLAY", name.c_str(), 1);
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        if (failure_.empty()) {
            failure_ = "Xvfb did not start within 10 s";
            kill(child, SIGTERM);
            waitpid(child, nullptr, 0);
        }
        // Another number cannot help when the program itself is absent.
        if (failure_.find("not installed") != std::string::npos) return;
    }
}

XvfbDisplay::~XvfbDisplay() {
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        // Reaps the child, so no zombie is left and the server is gone before DISPLAY changes
        // back.
        waitpid(pid_, nullptr, 0);
    }
    if (hadDisplay_) {
        setenv("DISPLAY", previousDisplay_.c_str(), 1);
    } else {
        unsetenv("DISPLAY");
    }
}

}  // namespace DesktopTests
