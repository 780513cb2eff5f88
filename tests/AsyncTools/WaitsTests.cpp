/*
 * Checks on which thread and in which frame a coroutine goes on after the different kinds of wait:
 * thread switches, delays, contexts, engine operations and the next frame. The coroutines fill in
 * a Landing after their wait, and the tests run frames by hand and compare it with what they
 * expect. Work from other threads reaches the main thread only when a frame runs, so the tests can
 * look at the state before and after a step. The AsyncToolsState tests make their own runtime to
 * control start and shutdown.
 */
#include "AsyncTestSupport.h"

#include <AsyncTools/AsyncTools.h>
#include <Engine/AsyncOperation.h>
#include <Engine/Scene.h>
#include <Engine/SceneObject.h>

#include <atomic>
#include <chrono>
#include <climits>
#include <functional>
#include <limits>
#include <memory>
#include <stdexcept>
#include <thread>
#include <unistd.h>

namespace AsyncToolsTests {
namespace {

using AsyncTools::GetAwaiter;
using AsyncTools::Task;
using Engine::LogLevel;

// The record a coroutine leaves after its wait. done is atomic and set last, so whoever sees it
// true may also read the other two fields. frame is -1 before landing and -2 after landing off the
// main thread.
struct Landing {
    std::atomic<bool> done{false};
    std::thread::id thread;
    int frame = -1;
};

// Where and when a coroutine goes on after a wait.
template <class T>
inline constexpr bool IsReference = false;
template <class T>
inline constexpr bool IsReference<std::reference_wrapper<T>> = true;

// A wait passed by value, or a shared one passed as std::ref.
template <class Wait>
Task<void> LandAfter(Wait wait, Landing* landing) {
    // Has to be if constexpr: the branch not chosen is discarded, so a wait type without get()
    // still compiles. A wait passed by value lives in the coroutine frame and thus lasts through
    // the suspension.
    if constexpr (IsReference<Wait>) {
        co_await wait.get();
    } else {
        co_await wait;
    }
    landing->thread = std::this_thread::get_id();
    // The frame counter is read on the main thread only; elsewhere -2 is stored in its place.
    landing->frame = AsyncTools::IsMainThread() ? Engine::GetTime().frameCount : -2;
    landing->done = true;
}

// The awaiter is made in here, on the calling thread, so it is that thread which decides where the
// delay comes back to.
Task<void> LandAfterSeconds(float seconds, Landing* landing) {
    co_await GetAwaiter(seconds);
    landing->thread = std::this_thread::get_id();
    landing->frame = AsyncTools::IsMainThread() ? Engine::GetTime().frameCount : -2;
    landing->done = true;
}

Task<void> WorkerThenMain(Landing* onWorker, Landing* onMain) {
    co_await AsyncTools::ToThreadPool();
    onWorker->thread = std::this_thread::get_id();
    onWorker->done = true;
    // onWorker is complete before this switch, so a test that sees onMain.done may read both
    // records.
    co_await AsyncTools::ToMainThread();
    onMain->thread = std::this_thread::get_id();
    onMain->frame = Engine::GetTime().frameCount;
    onMain->done = true;
}

using WaitsTest = EngineTest;

TEST_F(WaitsTest, ToMainThreadOnTheMainThreadGoesOnSynchronously) {
    Step();
    Landing landing;
    auto task = LandAfter(std::ref(AsyncTools::ToMainThread()), &landing);
    EXPECT_TRUE(task.IsCompleted());
    EXPECT_EQ(landing.thread, std::this_thread::get_id());
    EXPECT_EQ(landing.frame, 1);
}

TEST_F(WaitsTest, ToMainThreadFromAWorkerGoesOnOnTheMainThreadInALaterFrame) {
    Landing onWorker, onMain;
    auto task = WorkerThenMain(&onWorker, &onMain);
    ASSERT_TRUE(RunFramesUntil(runtime, [&] { return onMain.done.load(); }));
    EXPECT_NE(onWorker.thread, std::this_thread::get_id());
    EXPECT_EQ(onMain.thread, std::this_thread::get_id());
    // The exact frame depends on how soon the worker posts, so only a lower bound can be checked.
    EXPECT_GE(onMain.frame, 1);
    EXPECT_TRUE(task.IsCompleted());
}

TEST_F(WaitsTest, ToMainThreadFromAThreadOfItsOwnIsPostedToTheFrame) {
    Landing landing;
    // The returned task is dropped; the posted continuation keeps the coroutine going. Joining
    // before the first step makes the frame exact: the work is already queued when frame 1 runs.
    std::thread other([&] { LandAfter(std::ref(AsyncTools::ToMainThread()), &landing); });
    other.join();
    EXPECT_FALSE(landing.done) << "posted, not run on the calling thread";
    Step();
    EXPECT_TRUE(landing.done);
    EXPECT_EQ(landing.thread, std::this_thread::get_id());
    EXPECT_EQ(landing.frame, 1);
}

TEST_F(WaitsTest, ToThreadPoolLeavesTheMainThreadButGoesOnAtOnceElsewhere) {
    Landing fromMain;
    auto task = LandAfter(std::ref(AsyncTools::ToThreadPool()), &fromMain);
    ASSERT_TRUE(RunFramesUntil(runtime, [&] { return fromMain.done.load(); }));
    EXPECT_NE(fromMain.thread, std::this_thread::get_id());

    Landing fromOther;
    std::thread::id otherId;
    std::thread other([&] {
        otherId = std::this_thread::get_id();
        LandAfter(std::ref(AsyncTools::ToThreadPool()), &fromOther);
    });
    // No frame runs here, so done after the join shows that the wait did not suspend on a thread
    // that is not the main one.
    other.join();
    EXPECT_TRUE(fromOther.done);
    EXPECT_EQ(fromOther.thread, otherId);
}

TEST_F(WaitsTest, ZeroOrNegativeSecondsOnTheMainThreadGoOnInTheNextFrame) {
    for (float seconds : {0.f, -1.f}) {
        Landing landing;
        // Both rounds share one runtime, so the expected frame is counted from where the round
        // starts.
        const int startFrame = Frame();
        auto task = LandAfterSeconds(seconds, &landing);
        EXPECT_FALSE(landing.done) << seconds;
        Step();
        EXPECT_TRUE(landing.done) << seconds;
        EXPECT_EQ(landing.frame, startFrame + 1) << seconds;
    }
}

TEST_F(WaitsTest, DelaysOnTheMainThreadCountWholeMillisecondsOfRealTime) {
    struct Case {
        float seconds;
        float frameStep;
        int expectedFrames;  // frames until the continuation runs
    };
    // Time advances by the frame step given to RunFrame, not by the clock on the wall. With steps
    // of 50 ms a delay of 51 ms is not yet due after the first frame and lands in the second, at
    // 100 ms; one second in steps of 250 ms takes four frames.
    const Case cases[] = {
        {0.0004f, 0.0001f, 1},  // below a millisecond: a delay of 0 ms, due in the next frame
        {0.0509f, 0.05f, 1},    // 50 ms, not 50.9
        {0.051f, 0.05f, 2},
        {1.f, 0.25f, 4},
    };
    for (const auto& c : cases) {
        Landing landing;
        const int startFrame = Frame();
        auto task = LandAfterSeconds(c.seconds, &landing);
        // The limit of ten frames makes a lost continuation fail the test instead of hanging it.
        for (int i = 0; i < 10 && !landing.done; ++i) runtime.RunFrame(c.frameStep);
        ASSERT_TRUE(landing.done) << c.seconds;
        EXPECT_EQ(landing.frame - startFrame, c.expectedFrames) << c.seconds;
        EXPECT_EQ(landing.thread, std::this_thread::get_id());
    }
}

TEST_F(WaitsTest, DelayIgnoresTheTimeScale) {
    // Scaled time stands still at 0, so the landing in frame 2, after two steps of 0.05 s, must
    // come from unscaled time.
    runtime.time().timeScale = 0.f;
    Landing landing;
    auto task = LandAfterSeconds(0.1f, &landing);
    for (int i = 0; i < 20 && !landing.done; ++i) runtime.RunFrame(0.05f);
    EXPECT_TRUE(landing.done);
    EXPECT_EQ(landing.frame, 2);
}

TEST(DelayAwaiter, MillisecondsAreTruncated) {
    struct Case {
        float seconds;
        int milliseconds;
    };
    // Fractions are cut off, so 1.5 ms becomes 1. Negative values become 0, and values too large
    // for an int, infinity included, stop at INT_MAX.
    const Case cases[] = {{0.0004f, 0}, {0.0015f, 1}, {0.0509f, 50}, {2.5f, 2500}, {-3.f, 0},
                          {1e10f, INT_MAX}, {std::numeric_limits<float>::infinity(), INT_MAX}};
    for (const auto& c : cases) {
        AsyncTools::DelayAwaiter delay(c.seconds, nullptr);
        EXPECT_EQ(delay.milliseconds(), c.milliseconds) << c.seconds;
        // Completion goes by the seconds, not by the truncated milliseconds: 0.0004 s gives 0 ms
        // but still counts as a wait.
        EXPECT_EQ(delay.IsCompleted(), c.seconds <= 0.f) << c.seconds;
    }
    EXPECT_THROW(AsyncTools::DelayAwaiter(std::numeric_limits<float>::quiet_NaN()), std::invalid_argument);
}

TEST_F(WaitsTest, DelayOnAThreadWithoutContextGoesOnOnTheTimerThread) {
    Landing landing;
    std::chrono::steady_clock::time_point started;
    std::thread other([&] {
        // Taken before the wait begins, so the time measured below cannot come out shorter than
        // the delay itself.
        started = std::chrono::steady_clock::now();
        LandAfterSeconds(0.003f, &landing);
    });
    other.join();
    // Sleeps without running frames: with no context the continuation must arrive without the main
    // thread's help.
    for (int i = 0; i < 5000 && !landing.done; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(landing.done);
    EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(3));
    EXPECT_NE(landing.thread, std::this_thread::get_id());
    EXPECT_EQ(landing.frame, -2);

    Landing immediate;
    std::thread zero([&] { LandAfterSeconds(0.f, &immediate); });
    zero.join();
    EXPECT_TRUE(immediate.done) << "no context: nothing to wait for";
}

TEST_F(WaitsTest, DelayMadeOnTheMainThreadComesBackToItFromElsewhere) {
    Landing landing;
    // The context is taken when the awaiter is made, not when it is awaited. The copy handed to
    // the other thread therefore still leads back here.
    AsyncTools::DelayAwaiter delay(0.002f);  // remembers the main thread's context
    std::thread other([&] { LandAfter(delay, &landing); });
    other.join();
    ASSERT_TRUE(RunFramesUntil(runtime, [&] { return landing.done.load(); }));
    EXPECT_EQ(landing.thread, std::this_thread::get_id());
}

TEST_F(WaitsTest, ContextWaitPostsUnlessAlreadyThere) {
    // Stores posted actions instead of running them, so the test decides when the coroutine goes
    // on.
    struct CountingContext : AsyncTools::SynchronizationContext {
        void Post(std::function<void()> action) override {
            ++posts;
            pending.push_back(std::move(action));
        }
        int posts = 0;
        std::vector<std::function<void()>> pending;
    };
    auto context = std::make_shared<CountingContext>();
    Landing landing;
    auto task = LandAfter(GetAwaiter(std::shared_ptr<AsyncTools::SynchronizationContext>(context)), &landing);
    EXPECT_EQ(context->posts, 1);
    EXPECT_FALSE(landing.done);
    // Running the stored action by hand is what resumes the coroutine, here on the test's own
    // thread.
    context->pending.front()();
    EXPECT_TRUE(landing.done);

    Landing none;
    auto direct = LandAfter(GetAwaiter(std::shared_ptr<AsyncTools::SynchronizationContext>()), &none);
    EXPECT_TRUE(none.done) << "no context: nothing to wait for";

    Landing same;
    auto main = LandAfter(GetAwaiter(AsyncTools::MainThreadContext()), &same);
    EXPECT_TRUE(same.done) << "already in the main thread's context";
}

TEST_F(WaitsTest, AwaitingATaskOnTheMainThreadComesBackToItUnlessConfiguredOtherwise) {
    AsyncTools::TaskCompletionSource<int> source;
    std::thread::id captured, configured;
    // Task and pointer are parameters, not captures, because the lambda object is gone before the
    // coroutine goes on.
    auto onMain = [](Task<int> t, std::thread::id* where) -> Task<void> {
        co_await t;
        *where = std::this_thread::get_id();
    }(source.GetTask(), &captured);
    auto anywhere = [](Task<int> t, std::thread::id* where) -> Task<void> {
        co_await t.ConfigureAwait(false);
        *where = std::this_thread::get_id();
    }(source.GetTask(), &configured);
    std::thread::id producerId;
    std::thread producer([&] {
        producerId = std::this_thread::get_id();
        // Completes both waiters differently: the one with ConfigureAwait(false) goes on inside
        // this call, on the producer thread, while the other is posted to the main thread's
        // context and needs a frame.
        source.SetResult(1);
    });
    producer.join();
    EXPECT_TRUE(anywhere.IsCompleted());
    EXPECT_EQ(configured, producerId);
    EXPECT_FALSE(onMain.IsCompleted()) << "waits for the main thread's next frame";
    Step();
    EXPECT_TRUE(onMain.IsCompleted());
    EXPECT_EQ(captured, std::this_thread::get_id());
}

TEST_F(WaitsTest, LoadingOperationIsCheckedOncePerFrameFromTheNextFrameOn) {
    auto operation = std::make_shared<Engine::AsyncOperation>();
    Landing landing;
    auto task = LandAfter(GetAwaiter(operation), &landing);
    Step();
    Step();
    EXPECT_FALSE(landing.done);
    // Two frames have passed by now. Completing changes only the operation's state, and the check
    // in frame 3 finds it.
    operation->Complete();
    EXPECT_FALSE(landing.done) << "noticed by the next check, not by a callback";
    Step();
    EXPECT_TRUE(landing.done);
    EXPECT_EQ(landing.frame, 3);

    Landing already;
    // An operation that is already complete does not suspend the coroutine, so no further frame is
    // needed.
    auto done = LandAfter(GetAwaiter(operation), &already);
    EXPECT_TRUE(already.done);
}

TEST_F(WaitsTest, SceneLoadCanBeAwaited) {
    runtime.scenes().Register("Level", [](Engine::Scene& scene) { scene.CreateObject("Floor"); });
    Landing landing;
    auto task = LandAfter(GetAwaiter(runtime.scenes().LoadSceneAsync("Level")), &landing);
    EXPECT_FALSE(landing.done);
    ASSERT_TRUE(RunFramesUntil(runtime, [&] { return landing.done.load(); }, 5));
    // When the coroutine goes on, the scene can be found by name and is loaded, so code after the
    // wait may use it straight away.
    EXPECT_NE(runtime.scenes().GetSceneByName("Level"), nullptr);
    EXPECT_TRUE(runtime.scenes().GetSceneByName("Level")->isLoaded());
}

// Two hops are needed from another thread: frame 1 brings the request to the main thread, and
// frame 2 is the next frame as seen from there.
TEST_F(WaitsTest, NextFrameWaitFromAnotherThreadReachesTheMainThreadFirst) {
    Landing landing;
    std::thread other([&] { LandAfter(std::ref(AsyncTools::ToNextFrame()), &landing); });
    other.join();
    Step();  // the main thread picks it up and queues it
    EXPECT_FALSE(landing.done);
    Step();
    EXPECT_TRUE(landing.done);
    EXPECT_EQ(landing.thread, std::this_thread::get_id());
    EXPECT_EQ(landing.frame, 2);
}

TEST_F(WaitsTest, WhereAmITellsTheThreadAndTheFrame) {
    LogCapture log;
    Step();
    Step();
    AsyncTools::WhereAmI("here");
    long workerId = 0;
    std::thread other([&] {
        // The message carries the system's thread id, which std::thread::id does not give in a
        // portable way, so it is asked for on the thread itself.
        workerId = static_cast<long>(::gettid());
        AsyncTools::WhereAmI("there");
    });
    other.join();
    EXPECT_EQ(log.Messages(LogLevel::Info),
              (std::vector<std::string>{"here: main thread, frame: 2",
                                        "there: background thread, id: " + std::to_string(workerId)}));
}

TEST(AsyncToolsState, MainThreadIsTheOneThatInitialized) {
    Engine::Runtime runtime;
    AsyncTools::Initialize();
    EXPECT_TRUE(AsyncTools::IsMainThread());
    EXPECT_EQ(AsyncTools::MainThreadId(), std::this_thread::get_id());
    // Starts as true so that the check fails if the lambda never stores its answer.
    bool onWorker = true;
    std::thread other([&] { onWorker = AsyncTools::IsMainThread(); });
    other.join();
    EXPECT_FALSE(onWorker);
}

Task<void> WaitNextFrameHolding(bool* destroyed) {
    DestructionFlag flag(destroyed);
    co_await AsyncTools::ToNextFrame();
}

// Goes through three stages in order: an engine stops while a coroutine waits for a frame, work
// arrives while no engine runs, and a second engine takes over on the same thread.
TEST(AsyncToolsState, EngineShutdownFreesWhatWaitsForFramesAndANewEngineIsServed) {
    bool destroyed = false;
    {
        Engine::Runtime runtime;
        AsyncTools::Initialize();
        // The task is dropped, so only the queue for the next frame keeps the coroutine alive.
        // Once the runtime is gone its frame is destroyed, though the wait never ended.
        WaitNextFrameHolding(&destroyed);
        EXPECT_FALSE(destroyed);
    }
    EXPECT_TRUE(destroyed);
    // The main thread's context goes with the engine, so nothing made from here on is tied to the
    // stopped one.
    EXPECT_EQ(AsyncTools::SynchronizationContext::Current(), nullptr);

    {
        LogCapture log;
        Landing dropped;
        std::thread other([&] { LandAfter(std::ref(AsyncTools::ToMainThread()), &dropped); });
        other.join();
        EXPECT_FALSE(dropped.done);
        EXPECT_EQ(log.Messages(LogLevel::Warning).size(), 1u) << "work for a stopped engine is dropped, not kept";
    }

    Engine::Runtime second;
    AsyncTools::Initialize();
    Landing onWorker, onMain;
    // Both switches must work again after the restart, which shows that the second Initialize
    // connected the main thread to the new runtime.
    auto task = WorkerThenMain(&onWorker, &onMain);
    ASSERT_TRUE(RunFramesUntil(second, [&] { return onMain.done.load(); }));
    EXPECT_EQ(onMain.thread, std::this_thread::get_id());
}

// The helper is a component on a hidden root object in the persistent scene. roots() includes that
// object while GetRootObjects() leaves it out, so the count of 1 is taken from roots().
TEST(AsyncToolsState, InitializingTwiceKeepsOneFrameQueueHelper) {
    Engine::Runtime runtime;
    AsyncTools::Initialize();
    AsyncTools::Initialize();
    const auto& roots = runtime.scenes().persistentScene().roots();
    ASSERT_EQ(roots.size(), 1u);
    EXPECT_TRUE(roots.front()->hidden());
    EXPECT_NE(roots.front()->GetComponent<AsyncTools::NextFrameHelper>(), nullptr);
    EXPECT_TRUE(runtime.scenes().persistentScene().GetRootObjects().empty()) << "hidden from scene queries";
}

}  // namespace
}  // namespace AsyncToolsTests
