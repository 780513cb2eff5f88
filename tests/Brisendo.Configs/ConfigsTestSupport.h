#pragma once

#include <Brisendo.Configs/ConfigErrors.h>
#include <Brisendo.Configs/ConfigFetcher.h>
#include <Brisendo.Configs/IConfigFetcher.h>
#include <Brisendo.Configs/IConfigServiceWrapper.h>
#include <Brisendo.Configs/SimpleValueWrapper.h>

#include <AsyncTools/TaskCompletionSource.h>
#include <AsyncTools/WorkerPool.h>
#include <Engine/Runtime.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace ConfigsTests {

// Polls until the condition holds (work on worker threads needs a moment); false if it never does.
inline bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// One frame of a bare runtime once the worker pool has finished what it holds. A fetch's answer
// goes back to the main thread through worker threads, and simulated frames are fast: frames that
// do not wait for the workers run past one a busy machine has not scheduled yet, and reach the
// fetch's time-out before its answer.
inline void FrameAfterTheWorkers(Engine::Runtime& runtime) {
    AsyncTools::WorkerPool::RunSharedUntilIdle(std::chrono::seconds(10));
    runtime.RunFrame(1.f / 60);
}

// A configuration source under the test's control: it answers at once, or when the test says so
// (with values, an error or a cancellation), or never; or its FetchAsync itself throws.
class TestServiceWrapper final : public Brisendo::Configs::IConfigServiceWrapper {
public:
    enum class Mode { AnswerAtOnce, AnswerLater, ThrowOnFetch };

    explicit TestServiceWrapper(Brisendo::Configs::ConfigPairs values = {}, Mode mode = Mode::AnswerAtOnce)
        : values_(std::move(values)), mode_(mode) {}

    AsyncTools::Task<void> FetchAsync() override {
        ++fetchCalls;
        if (mode_ == Mode::ThrowOnFetch) throw std::runtime_error("source unreachable");
        if (mode_ == Mode::AnswerAtOnce) return AsyncTools::CompletedTask();
        return source_.GetTask();
    }
    bool ApplyFetched() override {
        applied = true;
        return true;
    }
    std::vector<std::string> GetKeys(const std::string&) override {
        if (failKeys) throw std::runtime_error("keys unavailable");
        std::vector<std::string> keys;
        for (const auto& pair : values_) keys.push_back(pair.first);
        return keys;
    }
    std::shared_ptr<Brisendo::Configs::IConfigValueWrapper> GetValue(const std::string& key, const std::string&) override {
        for (const auto& [k, v] : values_) {
            if (k == key) return std::make_shared<Brisendo::Configs::SimpleValueWrapper>(v, nullptr);
        }
        throw std::out_of_range(key);
    }
    void LogExceptionDetails(const std::exception_ptr& error) override {
        std::lock_guard lock(mutex_);
        loggedDetails.push_back(Brisendo::Configs::DescribeError(error));
    }

    void Answer() { source_.TrySetResult(); }
    void Fail(const std::string& message) { source_.TrySetException(std::make_exception_ptr(std::runtime_error(message))); }
    void Cancel() { source_.TrySetCanceled(); }
    std::vector<std::string> details() const {
        std::lock_guard lock(mutex_);
        return loggedDetails;
    }

    int fetchCalls = 0;
    std::atomic<bool> applied{false};
    std::atomic<bool> failKeys{false};

private:
    Brisendo::Configs::ConfigPairs values_;
    Mode mode_;
    AsyncTools::TaskCompletionSource<void> source_;
    mutable std::mutex mutex_;
    std::vector<std::string> loggedDetails;
};

// A fetcher over a source that answered at once, with its completion handler done.
inline std::shared_ptr<Brisendo::Configs::ConfigFetcher> LoadedFetcher(Brisendo::Configs::ConfigPairs values) {
    auto fetcher = std::make_shared<Brisendo::Configs::ConfigFetcher>(std::make_shared<TestServiceWrapper>(std::move(values)));
    fetcher->StartFetching();
    fetcher->Wait();
    return fetcher;
}

}  // namespace ConfigsTests
