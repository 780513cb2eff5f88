#include <Engine/Log.h>
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

namespace {

using Engine::Log;
using Engine::LogLevel;

// A worker is inside the listener when the main thread removes it: removal must wait for that call,
// or whatever the listener writes to (a test's log capture on the stack) is gone under its feet.
TEST(LogListeners, RemovingAListenerWaitsForItsCallInProgressOnAnotherThread) {
    Log::SetConsole(false);
    std::atomic<bool> entered{false};
    std::atomic<bool> removing{false};
    std::atomic<bool> removed{false};
    std::atomic<int> stepsAfterRemoval{0};
    const int id = Log::AddListener([&](LogLevel, const std::string& text) {
        if (text != "from a worker") return;
        entered = true;
        while (!removing) std::this_thread::yield();
        for (int step = 0; step < 2000; ++step) {
            if (removed) ++stepsAfterRemoval;
            std::this_thread::yield();
        }
    });
    std::thread worker([] { Log::Info("from a worker"); });
    while (!entered) std::this_thread::yield();
    removing = true;
    Log::RemoveListener(id);
    removed = true;
    worker.join();
    Log::SetConsole(true);
    EXPECT_EQ(stepsAfterRemoval, 0) << "the listener was still running after its removal returned";
}

TEST(LogListeners, AListenerMayLogAndRemoveItselfWhileItRuns) {
    Log::SetConsole(false);
    int calls = 0;
    int id = 0;
    id = Log::AddListener([&](LogLevel, const std::string& text) {
        ++calls;
        if (text == "first") {
            Log::Info("nested");
            Log::RemoveListener(id);
        }
    });
    Log::Info("first");
    Log::Info("after its removal");
    Log::SetConsole(true);
    EXPECT_EQ(calls, 2) << "the first line and the nested one, nothing after the removal";
}

}  // namespace
