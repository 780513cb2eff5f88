/*
 * Waits for the tasks in list order and only then reads their results.
 */
#include <AsyncTools/WhenAll.h>

namespace AsyncTools {

Task<void> WhenAll(std::vector<Task<void>> tasks) {
    for (const auto& task : tasks) co_await detail::CompletionAwaiter<void>(task);
    for (const auto& task : tasks) task.GetResult();
}

}  // namespace AsyncTools
