/*
 * Starts real child processes and checks what awaiting them yields. ExitCodeOf carries the wait:
 * it suspends until the process ends, notes the thread it goes on on, and returns the code. Where
 * a process is still running, the tests run frames until the task completes, because the
 * continuation comes back through the main thread.
 */
#include "AsyncTestSupport.h"

#include <AsyncTools/Process.h>

#include <csignal>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

namespace AsyncToolsTests {
namespace {

using AsyncTools::Process;
using AsyncTools::Task;

// resumedOn is written before co_return, so once the task is completed the id can be read. The
// pointer must outlive the wait.
Task<int> ExitCodeOf(Process process, std::thread::id* resumedOn) {
    const int code = co_await process;
    *resumedOn = std::this_thread::get_id();
    co_return code;
}

using ProcessTest = EngineTest;

TEST_F(ProcessTest, WaitYieldsTheExitCodeOnTheMainThread) {
    struct Case {
        std::vector<std::string> arguments;
        int exitCode;
    };
    // A child ended by a signal reports 128 plus the signal number, as shells do: SIGTERM is 15,
    // so the last case expects 143.
    const Case cases[] = {
        {{"true"}, 0},
        {{"false"}, 1},
        {{"sh", "-c", "exit 3"}, 3},
        {{"sh", "-c", "kill -TERM $$"}, 128 + SIGTERM},
    };
    for (const auto& c : cases) {
        std::thread::id resumedOn;
        auto task = ExitCodeOf(Process::Start(c.arguments), &resumedOn);
        ASSERT_TRUE(RunFramesUntil(runtime, [&] { return task.IsCompleted(); })) << c.arguments.back();
        EXPECT_EQ(task.GetResult(), c.exitCode) << c.arguments.back();
        EXPECT_EQ(resumedOn, std::this_thread::get_id());
    }
}

// sh takes the word after the script as $0 and the next one as $1. Exit code 7 is reached only if
// $1 equals the single-quoted text exactly; otherwise test leaves 1.
TEST_F(ProcessTest, ArgumentsReachTheProgramUnchanged) {
    // No shell in between: the quote, the semicolon and the dollar sign are plain text.
    auto process = Process::Start({"sh", "-c", "test \"$1\" = 'a b;$HOME' && exit 7", "sh", "a b;$HOME"});
    std::thread::id resumedOn;
    auto task = ExitCodeOf(process, &resumedOn);
    ASSERT_TRUE(RunFramesUntil(runtime, [&] { return task.IsCompleted(); }));
    EXPECT_EQ(task.GetResult(), 7);
}

TEST_F(ProcessTest, WaitOnAnExitedProcessGoesOnAtOnce) {
    auto process = Process::Start({"true"});
    for (int i = 0; i < 5000 && !process.HasExited(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(process.HasExited());
    EXPECT_EQ(process.ExitCode(), 0);
    std::thread::id resumedOn;
    auto task = ExitCodeOf(process, &resumedOn);
    // No frame has run since the await, so completion must have been synchronous.
    EXPECT_TRUE(task.IsCompleted());
    EXPECT_EQ(task.GetResult(), 0);
}

TEST_F(ProcessTest, RunningProcessHasNoExitCodeUntilItEnds) {
    auto process = Process::Start({"sleep", "30"});
    EXPECT_GT(process.Id(), 0);
    EXPECT_FALSE(process.HasExited());
    EXPECT_THROW(process.ExitCode(), std::logic_error);
    std::thread::id resumedOn;
    auto task = ExitCodeOf(process, &resumedOn);
    EXPECT_FALSE(task.IsCompleted());
    // Ends the 30 second sleep early; SIGKILL is 9, hence 137 below.
    ASSERT_EQ(::kill(process.Id(), SIGKILL), 0);
    ASSERT_TRUE(RunFramesUntil(runtime, [&] { return task.IsCompleted(); }));
    EXPECT_EQ(task.GetResult(), 128 + SIGKILL);
    EXPECT_EQ(process.ExitCode(), 128 + SIGKILL);
}

TEST(Process, StartRejectsAMissingProgram) {
    EXPECT_THROW(Process::Start({}), std::invalid_argument);
    EXPECT_THROW(Process::Start({""}), std::invalid_argument);
    EXPECT_THROW(Process::Start({"jetfall-no-such-program-here"}), std::system_error);
}

}  // namespace
}  // namespace AsyncToolsTests
