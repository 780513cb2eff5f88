/*
 * Checks how tasks start, complete, fail and get freed, without an engine runtime. Small
 * coroutines form the links of a chain, and the tests drive it by completing a
 * TaskCompletionSource by hand. With no context to return to, waiting coroutines go on inside the
 * completing call, so traces and logs can be compared right after it. Errors are followed to their
 * end: either someone observes them or they show up in the captured log.
 */
#include "AsyncTestSupport.h"

#include <AsyncTools/Task.h>
#include <AsyncTools/TaskCompletionSource.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace AsyncToolsTests {
namespace {

using AsyncTools::Task;
using AsyncTools::TaskCompletionSource;
using Engine::LogLevel;

Task<int> Immediate(std::vector<std::string>* trace) {
    trace->push_back("body");
    co_return 42;
}

Task<void> FailNow(std::string message) {
    throw std::runtime_error(message);
    // Not reached, but a co_ keyword is what makes this function a coroutine. Without it the
    // exception would leave the call itself instead of being stored in the returned task.
    co_return;
}

Task<int> AwaitAndRecord(Task<int> task, std::string name, std::vector<std::string>* trace) {
    trace->push_back(name + " waits");
    const int value = co_await task;
    trace->push_back(name + " got " + std::to_string(value));
    co_return value;
}

Task<int> AddOne(Task<int> task) { co_return co_await task + 1; }

// The gate puts the throw after a suspension, so the error arises while SetResult is running and
// not during the call.
Task<void> FailAfter(Task<void> gate, std::string message) {
    co_await gate;
    throw std::runtime_error(message);
}

// Turns the error that arrives at this level into a value, so a test can tell which message came
// through.
Task<std::string> CatchFrom(Task<void> task) {
    try {
        co_await task;
    } catch (const std::exception& error) {
        co_return std::string("caught ") + error.what();
    }
    co_return "no error";
}

Task<void> Passthrough(Task<void> task) { co_await task; }

// The flag lives in the coroutine frame, so it reports when that frame is destroyed, even if the
// code after the wait never runs.
Task<void> WaitHolding(Task<void> task, bool* destroyed) {
    DestructionFlag flag(destroyed);
    co_await task;
}

TEST(Task, StartsAtOnceAndCompletesSynchronouslyWithoutAWait) {
    std::vector<std::string> trace;
    auto task = Immediate(&trace);
    EXPECT_EQ(trace, std::vector<std::string>{"body"});
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_FALSE(task.IsFaulted());
    EXPECT_EQ(task.GetResult(), 42);
    EXPECT_EQ(task.GetResult(), 42) << "every reader gets the value";
}

TEST(Task, ResumesEveryAwaiterInOrderAndLateAwaitersGoOnAtOnce) {
    TaskCompletionSource<int> source;
    std::vector<std::string> trace;
    auto a = AwaitAndRecord(source.GetTask(), "a", &trace);
    auto b = AwaitAndRecord(source.GetTask(), "b", &trace);
    // c waits on a, not on the source, so it is resumed by a's completion.
    auto c = AwaitAndRecord(a, "c", &trace);
    EXPECT_FALSE(a.IsCompleted());
    EXPECT_EQ(trace, (std::vector<std::string>{"a waits", "b waits", "c waits"}));

    // The source resumes a first. a finishes and resumes c before control returns to the source,
    // which then resumes b. That nesting gives the order a, c, b, although b began to wait before
    // c.
    source.SetResult(7);
    EXPECT_EQ(trace, (std::vector<std::string>{"a waits", "b waits", "c waits", "a got 7", "c got 7", "b got 7"}));
    EXPECT_EQ(c.GetResult(), 7);

    trace.clear();
    // The source is already completed, so the await does not suspend and both trace entries are
    // there when the call returns.
    auto late = AwaitAndRecord(source.GetTask(), "late", &trace);
    EXPECT_TRUE(late.IsCompleted());
    EXPECT_EQ(trace, (std::vector<std::string>{"late waits", "late got 7"}));
}

TEST(Task, PendingTaskHasNoResultYetAndEmptyTaskIsAnError) {
    TaskCompletionSource<int> source;
    EXPECT_THROW(source.GetTask().GetResult(), std::logic_error);
    Task<int> empty;
    EXPECT_FALSE(empty.IsValid());
    EXPECT_THROW(empty.GetResult(), std::logic_error);
    // The error of awaiting an empty task arises inside the AddOne body, so the call returns
    // normally and the task it returns is faulted.
    auto awaitingEmpty = AddOne(empty);
    ASSERT_TRUE(awaitingEmpty.IsFaulted());
    EXPECT_THROW(awaitingEmpty.GetResult(), std::logic_error);
    source.SetResult(1);
}

// The first completion wins. Later Try calls return false, SetResult and SetCanceled throw, and
// the stored value stays 1.
TEST(TaskCompletionSource, CompletesOnceAndRejectsASecondCompletion) {
    TaskCompletionSource<int> source;
    EXPECT_TRUE(source.TrySetResult(1));
    EXPECT_FALSE(source.TrySetResult(2));
    EXPECT_FALSE(source.TrySetException(std::make_exception_ptr(std::runtime_error("late"))));
    EXPECT_THROW(source.SetResult(3), std::logic_error);
    EXPECT_THROW(source.SetCanceled(), std::logic_error);
    EXPECT_EQ(source.GetTask().GetResult(), 1);

    TaskCompletionSource<void> voidSource;
    voidSource.SetResult();
    EXPECT_FALSE(voidSource.TrySetResult());
    EXPECT_NO_THROW(voidSource.GetTask().GetResult());

    TaskCompletionSource<int> withoutError;
    // A null exception is refused before the state changes, so the task is still pending
    // afterwards.
    EXPECT_THROW(withoutError.TrySetException(nullptr), std::invalid_argument);
    EXPECT_FALSE(withoutError.GetTask().IsCompleted());
}

TEST(TaskCompletionSource, CanceledTaskFailsWithCancellation) {
    TaskCompletionSource<int> source;
    source.SetCanceled();
    EXPECT_THROW(source.GetTask().GetResult(), AsyncTools::OperationCanceledException);
}

TEST(Task, ErrorsTravelThroughEveryLevelOfAwaitingAndAreNotLoggedOnceCaught) {
    LogCapture log;
    {
        // The tasks live in this block so that they are gone before the log is read: an unobserved
        // error is logged when its task goes away, not when it is thrown.
        TaskCompletionSource<void> gate;
        auto inner = FailAfter(gate.GetTask(), "inner failed");
        auto middle = Passthrough(inner);
        auto outer = CatchFrom(middle);
        EXPECT_FALSE(outer.IsCompleted());
        // Resumes the whole chain in this one call: inner throws, middle awaits it and fails with
        // the same error, and outer catches it.
        gate.SetResult();
        ASSERT_TRUE(outer.IsCompleted());
        EXPECT_EQ(outer.GetResult(), "caught inner failed");
        // Catching the error further out does not reset the tasks it passed through; they stay
        // faulted.
        EXPECT_TRUE(middle.IsFaulted());
        EXPECT_TRUE(inner.IsFaulted());
    }
    EXPECT_TRUE(log.Messages(LogLevel::Exception).empty());
}

TEST(Task, ErrorThatNobodyObservesIsLoggedWhenTheTaskGoesAway) {
    LogCapture log;
    auto held = FailNow("held error");
    FailNow("dropped error");  // the handle is discarded at once
    EXPECT_EQ(log.Messages(LogLevel::Exception), std::vector<std::string>{"dropped error"});

    // Still held: not logged until the last handle goes.
    auto copy = held;
    // Gives up one of two handles to the same task. The count stays at 1 until copy is cleared as
    // well.
    held = {};
    EXPECT_EQ(log.Messages(LogLevel::Exception).size(), 1u);
    copy = {};
    EXPECT_EQ(log.Messages(LogLevel::Exception), (std::vector<std::string>{"dropped error", "held error"}));
}

// Three ways of observing an error are tried: awaiting the task, reading its result and taking its
// exception. One of them is enough to keep the error out of the log.
TEST(Task, ErrorThatIsAwaitedReadOrTakenIsNotLogged) {
    LogCapture log;
    {
        auto awaited = CatchFrom(FailNow("awaited"));
        EXPECT_EQ(awaited.GetResult(), "caught awaited");
        auto read = FailNow("read");
        EXPECT_THROW(read.GetResult(), std::runtime_error);
        auto taken = FailNow("taken");
        EXPECT_TRUE(static_cast<bool>(taken.Exception()));
    }
    EXPECT_TRUE(log.Messages(LogLevel::Exception).empty());
}

TEST(Task, ErrorRaisedAfterASuspensionIsLoggedWhenUnobserved) {
    LogCapture log;
    TaskCompletionSource<void> gate;
    // The handle is dropped while the coroutine is suspended, yet the coroutine lives on because
    // it is waiting on the gate. SetResult lets it run to the throw, and with no handle left the
    // error is logged before that call returns.
    FailAfter(gate.GetTask(), "later error");
    EXPECT_TRUE(log.Messages(LogLevel::Exception).empty());
    gate.SetResult();
    EXPECT_EQ(log.Messages(LogLevel::Exception), std::vector<std::string>{"later error"});
}

// A suspended coroutine is kept alive by what it waits for, not by the handles to its own task.
// When the source goes away uncompleted, inner's frame is freed, which abandons inner's task and
// so frees outer's frame too.
TEST(Task, AbandonedWaitFreesTheWaitingCoroutines) {
    bool innerGone = false;
    bool outerGone = false;
    bool lateGone = false;
    Task<void> outer;
    Task<void> orphan;
    {
        TaskCompletionSource<void> source;
        auto inner = WaitHolding(source.GetTask(), &innerGone);
        outer = WaitHolding(inner, &outerGone);
        // This handle outlives the source, so it is the end of the source that frees the waiters,
        // not the end of the last handle to its task.
        orphan = source.GetTask();
        EXPECT_FALSE(innerGone);
    }
    // Nobody can complete the source any more: the suspended frames (each holding the task it waits
    // for) are freed along the chain, even though a handle to the outer task is still held.
    EXPECT_TRUE(innerGone);
    EXPECT_TRUE(outerGone);
    // An abandoned task stays pending: it gets neither a result nor an error.
    EXPECT_FALSE(outer.IsCompleted());

    auto late = WaitHolding(orphan, &lateGone);
    EXPECT_TRUE(lateGone) << "waiting on an abandoned task frees the waiter at once";
}

// A unique_ptr cannot be copied, so the first read moves it out and a second read throws. A
// copyable value, such as the int in the first test, can be read repeatedly.
TEST(Task, MoveOnlyValueGoesToTheFirstReaderOnly) {
    TaskCompletionSource<std::unique_ptr<int>> source;
    source.SetResult(std::make_unique<int>(5));
    auto task = source.GetTask();
    auto value = task.GetResult();
    ASSERT_TRUE(value);
    EXPECT_EQ(*value, 5);
    EXPECT_THROW(task.GetResult(), std::logic_error);
}

TEST(Task, CompletionOnAnotherThreadResumesThereWhenTheAwaiterHasNoContext) {
    TaskCompletionSource<int> source;
    std::thread::id resumedOn;
    // Pointer and task are passed as parameters because those are copied into the coroutine frame.
    // Captures would stay in the lambda object, which is gone at the end of this statement, before
    // the coroutine goes on.
    auto task = [](Task<int> t, std::thread::id* where) -> Task<int> {
        const int value = co_await t;
        *where = std::this_thread::get_id();
        co_return value * 2;
    }(source.GetTask(), &resumedOn);
    // SetResult resumes the coroutine on the producer thread: 21 doubled gives 42. After the join
    // both the result and resumedOn can be read without further locking.
    std::thread producer([&] { source.SetResult(21); });
    producer.join();
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_EQ(task.GetResult(), 42);
    EXPECT_NE(resumedOn, std::this_thread::get_id());
}

TEST(Task, ReadyMadeTasks) {
    EXPECT_EQ(AsyncTools::FromResult(std::string("x")).GetResult(), "x");
    EXPECT_TRUE(AsyncTools::CompletedTask().IsCompleted());
    LogCapture log;
    {
        // A ready-made failure follows the same rule as a thrown one: asking IsFaulted does not
        // count as observing, so the error is logged at the end of the block.
        auto failed = AsyncTools::FromException<int>(std::make_exception_ptr(std::runtime_error("ready-made")));
        EXPECT_TRUE(failed.IsFaulted());
    }
    EXPECT_EQ(log.Messages(LogLevel::Exception), std::vector<std::string>{"ready-made"});
}

}  // namespace
}  // namespace AsyncToolsTests
