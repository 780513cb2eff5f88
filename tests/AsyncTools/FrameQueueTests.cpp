/*
 * Checks when work put off to the next frame runs, in what order, and when it is dropped. Two ways
 * in are covered: NextFrameHelper's queue, which belongs to the main thread, and
 * ExecuteInNextFrame, which ties the action to a behaviour and hands back a handle. Tests queue
 * something, step the runtime one frame at a time and compare the calls or frame numbers noted by
 * the actions. AsyncTools::Initialize has to come before the first use; the fixture does it in its
 * constructor.
 */
#include "AsyncTestSupport.h"

#include <AsyncTools/Extensions.h>
#include <AsyncTools/NextFrameHelper.h>
#include <Engine/Scene.h>
#include <Engine/SceneObject.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace AsyncToolsTests {
namespace {

using AsyncTools::NextFrameHelper;
using Engine::LogLevel;

// Runs a script in its update, once per frame.
class Scripted : public Engine::Behaviour {
public:
    // May be left empty: Update tests it first, since calling an empty std::function throws.
    std::function<void()> onUpdate;
    void Update() override {
        if (onUpdate) onUpdate();
    }
};

// Has no behaviour of its own; it is only the owner that ExecuteInNextFrame needs.
class View : public Engine::Behaviour {};

using FrameQueueTest = EngineTest;

TEST_F(FrameQueueTest, ActionQueuedTwiceRunsTwiceInTheNextFrameInOrder) {
    std::vector<std::string> calls;
    auto a = [&] { calls.push_back("a"); };
    NextFrameHelper::Enqueue(a);
    NextFrameHelper::Enqueue([&] { calls.push_back("b"); });
    NextFrameHelper::Enqueue(a);
    EXPECT_TRUE(calls.empty());
    Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "a"}));
    // A second frame adds nothing: actions leave the queue once run.
    Step();
    EXPECT_EQ(calls.size(), 3u);
}

TEST_F(FrameQueueTest, ActionQueuedByARunningActionWaitsForTheFollowingFrame) {
    std::vector<int> framesRun;
    // Runs in frame 1 and queues another from inside the pass, which must land in frame 2. If the
    // pass picked up new entries, the list would be 1, 1 after the first step.
    NextFrameHelper::Enqueue([&] {
        framesRun.push_back(Frame());
        NextFrameHelper::Enqueue([&] { framesRun.push_back(Frame()); });
    });
    Step();
    EXPECT_EQ(framesRun, std::vector<int>{1});
    Step();
    EXPECT_EQ(framesRun, (std::vector<int>{1, 2}));
}

TEST_F(FrameQueueTest, FailingActionIsLoggedAndTheOthersStillRun) {
    LogCapture log;
    int runs = 0;
    NextFrameHelper::Enqueue([] { throw std::runtime_error("job failed"); });
    NextFrameHelper::Enqueue([&] { ++runs; });
    Step();
    EXPECT_EQ(runs, 1);
    // One entry holding just the exception's text, so the failure is logged once.
    EXPECT_EQ(log.Messages(LogLevel::Exception), std::vector<std::string>{"job failed"});
}

TEST_F(FrameQueueTest, QueueBelongsToTheMainThread) {
    bool rejected = false;
    // The exception is caught inside the thread, as one that escaped would end the program. The
    // flag needs no lock because it is read after the join.
    std::thread other([&] {
        try {
            NextFrameHelper::Enqueue([] {});
        } catch (const std::logic_error&) {
            rejected = true;
        }
    });
    other.join();
    EXPECT_TRUE(rejected);
}

// The helper updates after a behaviour made before it: what that behaviour queues in a frame must
// not run in the same frame's pass.
TEST(FrameQueue, ActionQueuedEarlierInTheSameFrameWaitsForTheNextFrame) {
    // Made without the fixture, whose constructor would call Initialize before the script could be
    // added and so reverse the update order.
    Engine::Runtime runtime;
    auto& script = runtime.scenes().persistentScene().CreateObject("Script").AddComponent<Scripted>();
    AsyncTools::Initialize();
    std::vector<int> framesRun;
    script.onUpdate = [&] {
        // Queues in frame 1 only; otherwise later frames would add entries of their own.
        if (runtime.time().frameCount == 1) NextFrameHelper::Enqueue([&] { framesRun.push_back(runtime.time().frameCount); });
    };
    runtime.RunFrame(1.f / 60);
    EXPECT_TRUE(framesRun.empty());
    runtime.RunFrame(1.f / 60);
    EXPECT_EQ(framesRun, std::vector<int>{2});
}

TEST_F(FrameQueueTest, ExecuteInNextFrameRunsTheActionOnceAFrameLater) {
    auto& view = runtime.scenes().persistentScene().CreateObject("View").AddComponent<View>();
    int runs = 0;
    int frameRun = -1;
    auto handle = AsyncTools::Extensions::ExecuteInNextFrame(view, [&] {
        ++runs;
        frameRun = Frame();
    });
    EXPECT_EQ(runs, 0);
    Step();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(frameRun, 1);
    EXPECT_FALSE(handle.IsRunning());
    Step();
    EXPECT_EQ(runs, 1);
}

TEST_F(FrameQueueTest, ExecuteInNextFrameWithAnEmptyActionDoesNothing) {
    LogCapture log;
    auto& view = runtime.scenes().persistentScene().CreateObject("View").AddComponent<View>();
    // The null becomes an empty action: it must neither throw into the log nor leave the handle
    // running.
    auto handle = AsyncTools::Extensions::ExecuteInNextFrame(view, nullptr);
    Step();
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_TRUE(log.Messages(LogLevel::Exception).empty());
}

TEST_F(FrameQueueTest, ExecuteInNextFrameIsLostWhenTheViewGoesAwayOrIsDeactivated) {
    int runs = 0;
    auto count = [&] { ++runs; };

    // Destroyed during the frame it was asked in: gone before the next one.
    auto& doomed = runtime.scenes().persistentScene().CreateObject("Doomed");
    auto& doomedView = doomed.AddComponent<View>();
    auto& script = runtime.scenes().persistentScene().CreateObject("Script").AddComponent<Scripted>();
    script.onUpdate = [&] {
        // Keeps later frames from touching the view, which is destroyed after frame 1.
        if (Frame() != 1) return;
        AsyncTools::Extensions::ExecuteInNextFrame(doomedView, count);
        Engine::Destroy(doomed);
    };
    Step();
    Step();
    EXPECT_EQ(runs, 0);

    auto& hidden = runtime.scenes().persistentScene().CreateObject("Deactivated");
    auto& hiddenView = hidden.AddComponent<View>();
    AsyncTools::Extensions::ExecuteInNextFrame(hiddenView, count);
    // Switched off before the next frame comes. Switching it on again afterwards must not bring
    // the action back.
    hidden.SetActive(false);
    Step();
    hidden.SetActive(true);
    Step();
    EXPECT_EQ(runs, 0);

    // Asked while inactive: nothing is started.
    hidden.SetActive(false);
    auto handle = AsyncTools::Extensions::ExecuteInNextFrame(hiddenView, count);
    // An invalid handle, unlike one that has merely stopped, means no coroutine was started. The
    // two steps after reactivation show that nothing was kept for later.
    EXPECT_FALSE(handle.IsValid());
    hidden.SetActive(true);
    Step();
    Step();
    EXPECT_EQ(runs, 0);
}

}  // namespace
}  // namespace AsyncToolsTests
