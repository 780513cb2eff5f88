/*
 * Sets up and tears down the program-wide state behind the waits, and hands those waits out.
 * Initialize records the calling thread as the main one, makes the shared context and waits, and
 * binds the context to the current runtime; the getters of the shared waits throw std::logic_error
 * while those waits are missing. The shared objects live in ProgramState under its mutex, except
 * that the main thread id is read without it.
 */
#include "ProgramState.h"
#include "ProcessWatcher.h"
#include "TimerThread.h"

#include <AsyncTools/AsyncTools.h>
#include <Engine/Log.h>
#include <Engine/Runtime.h>
#include <Engine/Scene.h>
#include <Engine/SceneObject.h>

#include <stdexcept>
#include <string>
#include <unistd.h>

namespace AsyncTools {

using detail::ProgramState;

void Initialize() {
    auto& runtime = Engine::Runtime::Current();
    auto& state = ProgramState::Get();
    std::shared_ptr<MainQueueContext> context;
    bool needsHelper = false;
    {
        std::lock_guard lock(state.mutex);
        state.mainThreadId.store(std::this_thread::get_id());
        // A later call finds the context and keeps all four objects, so references handed out
        // earlier still name the same waits.
        if (!state.mainContext) {
            state.mainContext = std::make_shared<MainQueueContext>();
            state.mainThreadWait = std::make_shared<SynchronizationContextAwaiter>(state.mainContext);
            state.threadPoolWait = std::make_shared<ThreadPoolContextAwaiter>();
            state.nextFrameWait = std::make_shared<NextFrameAwaiter>();
        }
        context = state.mainContext;
        // NextFrameHelper::OnDestroy clears the helper, so an Initialize after that makes a new
        // one. Both locals are taken so that the binding and object creation below run without
        // state.mutex held.
        needsHelper = !state.helper;
    }
    // The helper's OnDestroy undoes this by binding null; posts made while nothing is bound are
    // dropped with a warning.
    context->Bind(&runtime.mainThread());
    SynchronizationContext::SetCurrent(context);
    if (needsHelper) {
        // Hidden: scene queries and saved scenes never see it; in the persistent scene it survives
        // every scene change.
        auto& object = runtime.scenes().persistentScene().CreateObject("NextFrameHelper");
        object.SetHidden(true);
        auto& helper = object.AddComponent<NextFrameHelper>();
        std::lock_guard lock(state.mutex);
        state.helper = Engine::Ref<NextFrameHelper>(&helper);
    }
}

void Shutdown() {
    // Jobs may still schedule delays or start processes, so the pool goes first.
    WorkerPool::ShutdownShared();
    detail::TimerThread::ShutdownShared();
    detail::ProcessWatcher::ShutdownShared();
}

bool IsMainThread() { return std::this_thread::get_id() == ProgramState::Get().mainThreadId.load(); }

std::thread::id MainThreadId() { return ProgramState::Get().mainThreadId.load(); }

std::shared_ptr<SynchronizationContext> MainThreadContext() { return ProgramState::Get().RequireMainContext(); }

namespace {
template <class Wait>
Wait& Require(const std::shared_ptr<Wait>& wait) {
    if (!wait) throw std::logic_error("AsyncTools::Initialize has not run");
    return *wait;
}
}  // namespace

SynchronizationContextAwaiter& ToMainThread() {
    auto& state = ProgramState::Get();
    std::lock_guard lock(state.mutex);
    return Require(state.mainThreadWait);
}

ThreadPoolContextAwaiter& ToThreadPool() {
    auto& state = ProgramState::Get();
    std::lock_guard lock(state.mutex);
    return Require(state.threadPoolWait);
}

NextFrameAwaiter& ToNextFrame() {
    auto& state = ProgramState::Get();
    std::lock_guard lock(state.mutex);
    return Require(state.nextFrameWait);
}

AnyAwaiter GetAwaiter(float seconds) {
    // A DelayAwaiter of zero or less completes at once, so under a current context the shared
    // next-frame wait stands in and the coroutine really yields: 0 and -1 wait for a frame, 0.5
    // waits 500 ms. With no context, 0 goes on without suspending.
    if (seconds <= 0.f && SynchronizationContext::Current()) {
        auto& state = ProgramState::Get();
        std::lock_guard lock(state.mutex);
        // Called only for its throw; the awaiter below shares the pointer itself.
        Require(state.nextFrameWait);
        return AnyAwaiter(state.nextFrameWait);
    }
    return AnyAwaiter(std::make_shared<DelayAwaiter>(seconds));
}

SynchronizationContextAwaiter GetAwaiter(std::shared_ptr<SynchronizationContext> context) {
    return SynchronizationContextAwaiter(std::move(context));
}

AsyncOperationAwaiter GetAwaiter(std::shared_ptr<Engine::AsyncOperation> asyncOp) {
    return AsyncOperationAwaiter(std::move(asyncOp));
}

void WhereAmI(std::string_view text) {
    std::string message(text);
    if (IsMainThread()) {
        const int frame = Engine::Runtime::Exists() ? Engine::Runtime::Current().time().frameCount : 0;
        message += ": main thread, frame: " + std::to_string(frame);
    } else {
        // The kernel's thread id, the one system tools and debuggers show, which std::thread::id
        // does not promise to be.
        message += ": background thread, id: " + std::to_string(static_cast<long>(::gettid()));
    }
    Engine::Log::Info(message);
}

}  // namespace AsyncTools
