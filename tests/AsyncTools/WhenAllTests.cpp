/*
 * Checks that a list of tasks can be awaited as one. The tests complete the sources by hand in an
 * order of their choosing and look at the combined task in between. Results follow the list, not
 * the time of completion, and a failure is passed on only after the remaining tasks have ended.
 */
#include "AsyncTestSupport.h"

#include <AsyncTools/AsyncTools.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace AsyncToolsTests {
namespace {

using AsyncTools::Task;
using AsyncTools::TaskCompletionSource;
using Engine::LogLevel;

Task<std::vector<int>> AwaitList(std::vector<Task<int>> tasks) { co_return co_await tasks; }

// Returns the message of the error that the combined wait throws, so a test can see which failure
// was chosen.
Task<std::string> AwaitVoidList(std::vector<Task<void>> tasks) {
    try {
        co_await AsyncTools::GetAwaiter(tasks);
    } catch (const std::exception& error) {
        co_return error.what();
    }
    co_return "all done";
}

TEST(WhenAll, YieldsTheValuesInListOrderOnceAllHaveCompleted) {
    TaskCompletionSource<int> a, b, c;
    auto all = AwaitList({a.GetTask(), b.GetTask(), c.GetTask()});
    // Completed in the order c, a, b, yet the result is 1, 2, 3.
    c.SetResult(3);
    a.SetResult(1);
    EXPECT_FALSE(all.IsCompleted());
    b.SetResult(2);
    ASSERT_TRUE(all.IsCompleted());
    EXPECT_EQ(all.GetResult(), (std::vector<int>{1, 2, 3}));
}

TEST(WhenAll, EmptyListCompletesAtOnce) {
    EXPECT_TRUE(AwaitList({}).GetResult().empty());
    EXPECT_EQ(AwaitVoidList({}).GetResult(), "all done");
}

TEST(WhenAll, WaitsForEveryTaskEvenAfterAFailureThenFailsWithTheFirstInListOrder) {
    LogCapture log;
    {
        TaskCompletionSource<void> first, second, third;
        auto all = AwaitVoidList({first.GetTask(), second.GetTask(), third.GetTask()});
        // Fails before the first task does, but the list position decides which error is passed
        // on.
        second.SetException(std::make_exception_ptr(std::runtime_error("second failed")));
        first.SetException(std::make_exception_ptr(std::runtime_error("first failed")));
        EXPECT_FALSE(all.IsCompleted()) << "the third task is still running";
        third.SetResult();
        ASSERT_TRUE(all.IsCompleted());
        EXPECT_EQ(all.GetResult(), "first failed");
    }
    // The failure that was not passed on is not swallowed.
    EXPECT_EQ(log.Messages(LogLevel::Exception), std::vector<std::string>{"second failed"});
}

TEST(WhenAll, FailedValueTaskFailsTheWhole) {
    TaskCompletionSource<int> a, b;
    // WhenAll is called directly here; the error keeps its type, and a's value is not delivered.
    auto all = AsyncTools::WhenAll(std::vector<Task<int>>{a.GetTask(), b.GetTask()});
    a.SetResult(1);
    b.SetException(std::make_exception_ptr(std::out_of_range("b")));
    ASSERT_TRUE(all.IsFaulted());
    EXPECT_THROW(all.GetResult(), std::out_of_range);
}

}  // namespace
}  // namespace AsyncToolsTests
