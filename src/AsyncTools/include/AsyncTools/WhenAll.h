#pragma once

#include <AsyncTools/Task.h>

#include <vector>

namespace AsyncTools {

// Completes once every task has completed. If any failed, the first failure in list order is the
// outcome; other failures stay with their own tasks (logged there if nobody takes them).
Task<void> WhenAll(std::vector<Task<void>> tasks);

template <class T>
Task<std::vector<T>> WhenAll(std::vector<Task<T>> tasks) {
    for (const auto& task : tasks) co_await detail::CompletionAwaiter<T>(task);
    std::vector<T> results;
    results.reserve(tasks.size());
    for (const auto& task : tasks) results.push_back(task.GetResult());
    co_return results;
}

// co_await on a list of tasks waits for all of them.
template <class T>
auto operator co_await(const std::vector<Task<T>>& tasks) {
    return WhenAll(tasks).operator co_await();
}

}  // namespace AsyncTools
