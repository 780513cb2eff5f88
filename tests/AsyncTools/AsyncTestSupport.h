#pragma once

#include <AsyncTools/AsyncTools.h>
#include <Engine/Log.h>
#include <Engine/Runtime.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace AsyncToolsTests {

// Collects what is logged while it lives (from any thread).
class LogCapture {
public:
    LogCapture() {
        id_ = Engine::Log::AddListener([this](Engine::LogLevel level, const std::string& message) {
            std::lock_guard lock(mutex_);
            entries_.emplace_back(level, message);
        });
    }
    ~LogCapture() { Engine::Log::RemoveListener(id_); }

    std::vector<std::string> Messages(Engine::LogLevel level) const {
        std::lock_guard lock(mutex_);
        std::vector<std::string> result;
        for (const auto& [l, m] : entries_) {
            if (l == level) result.push_back(m);
        }
        return result;
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::pair<Engine::LogLevel, std::string>> entries_;
    int id_;
};

// Keeps running frames (with a short pause for other threads) until the condition holds; bounded,
// so a broken wait fails the test instead of hanging it.
inline bool RunFramesUntil(Engine::Runtime& runtime, const std::function<bool()>& condition, int maxFrames = 5000) {
    for (int i = 0; i < maxFrames; ++i) {
        if (condition()) return true;
        runtime.RunFrame(1.f / 60);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return condition();
}

// Sets a flag when destroyed: shows that a coroutine frame holding it went away.
struct DestructionFlag {
    explicit DestructionFlag(bool* flag) : flag_(flag) {}
    DestructionFlag(const DestructionFlag&) = delete;
    ~DestructionFlag() { *flag_ = true; }
    bool* flag_;
};

// An engine runtime with the async tools bound to it, stepped by hand.
class EngineTest : public ::testing::Test {
protected:
    EngineTest() { AsyncTools::Initialize(); }
    int Frame() { return runtime.time().frameCount; }
    void Step() { runtime.RunFrame(1.f / 60); }

    Engine::Runtime runtime;
};

}  // namespace AsyncToolsTests
