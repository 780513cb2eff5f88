#pragma once

// AsyncTools: tasks, waits and the main-thread hop for code that runs across frames and threads.
//
// Entry points: Initialize and Shutdown (below), Task<T> and TaskCompletionSource<T>, the waits
// (Waits.h: next frame, delay, the main thread, the worker pool), WhenAll, WorkerPool, NextFrameHelper,
// Download and Process. The library registers no parts, so it has no registration function. Builds
// on: Engine, libcurl.

#include <AsyncTools/Cancellation.h>
#include <AsyncTools/Download.h>
#include <AsyncTools/Extensions.h>
#include <AsyncTools/NextFrameHelper.h>
#include <AsyncTools/Process.h>
#include <AsyncTools/SynchronizationContext.h>
#include <AsyncTools/Task.h>
#include <AsyncTools/TaskCompletionSource.h>
#include <AsyncTools/Waits.h>
#include <AsyncTools/WhenAll.h>
#include <AsyncTools/WorkerPool.h>

#include <memory>
#include <string_view>
#include <thread>
#include <type_traits>
#include <vector>

namespace Engine {
class AsyncOperation;
}

namespace AsyncTools {

// Run on the main thread once the engine runtime exists, before the first scene: records the main
// thread, makes the main thread's context (the runtime's main-thread queue, drained each frame) and
// the shared waits, and puts the frame job queue's helper into the persistent scene. Running it
// again for a new runtime binds everything to that runtime.
void Initialize();
// Lets the worker pool finish its queued jobs and joins it, stops the timer thread (dropping the
// delays still running) and the process watcher. The next use starts fresh ones.
void Shutdown();

bool IsMainThread();
std::thread::id MainThreadId();
// The main thread's context; throws std::logic_error before Initialize.
std::shared_ptr<SynchronizationContext> MainThreadContext();

// The shared waits (std::logic_error before Initialize).
SynchronizationContextAwaiter& ToMainThread();
ThreadPoolContextAwaiter& ToThreadPool();
NextFrameAwaiter& ToNextFrame();

// Waits built from values.
//
// Seconds: at most 0 on a thread with a context waits for the next frame; otherwise a delay.
AnyAwaiter GetAwaiter(float seconds);
template <class Number>
    requires(std::is_arithmetic_v<Number> && !std::is_same_v<Number, float> && !std::is_same_v<Number, bool>)
AnyAwaiter GetAwaiter(Number seconds) {
    return GetAwaiter(static_cast<float>(seconds));
}
SynchronizationContextAwaiter GetAwaiter(std::shared_ptr<SynchronizationContext> context);
AsyncOperationAwaiter GetAwaiter(std::shared_ptr<Engine::AsyncOperation> asyncOp);
inline detail::TaskAwaiter<int> GetAwaiter(const Process& process) { return process.operator co_await(); }
template <class T>
detail::TaskAwaiter<std::conditional_t<std::is_void_v<T>, void, std::vector<T>>> GetAwaiter(
    std::vector<Task<T>> tasks) {
    return WhenAll(std::move(tasks)).operator co_await();
}

// Logs "<text>: main thread, frame: <frame>" or "<text>: background thread, id: <thread id>".
void WhereAmI(std::string_view text);

}  // namespace AsyncTools
