#include "ProgramState.h"

#include <AsyncTools/NextFrameHelper.h>
#include <Engine/Log.h>
#include <Engine/Runtime.h>

#include <deque>
#include <stdexcept>

namespace AsyncTools {
namespace {

struct Job {
    int frame;
    std::function<void()> action;
};

// Only the main thread touches the queue, so it needs no lock.
std::deque<Job>& Jobs() {
    static std::deque<Job> jobs;
    return jobs;
}

}  // namespace

void NextFrameHelper::Enqueue(std::function<void()> action) {
    if (std::this_thread::get_id() != detail::ProgramState::Get().mainThreadId.load()) {
        throw std::logic_error("The frame job queue is used from the main thread only");
    }
    if (!action) return;
    Jobs().push_back(Job{Engine::GetTime().frameCount, std::move(action)});
}

void NextFrameHelper::Update() {
    const int frame = Engine::GetTime().frameCount;
    auto& jobs = Jobs();
    while (!jobs.empty()) {
        if (jobs.front().frame == frame) break;
        auto action = std::move(jobs.front().action);
        jobs.pop_front();
        try {
            action();
        } catch (...) {
            Engine::Log::Exception(std::current_exception());
        }
    }
}

void NextFrameHelper::OnDestroy() {
    // The engine is going away: the main thread's queue goes with it, and so do the frames.
    auto& state = detail::ProgramState::Get();
    std::shared_ptr<MainQueueContext> context;
    {
        std::lock_guard lock(state.mutex);
        context = state.mainContext;
        if (state.helper.Get() == this) state.helper = nullptr;
    }
    if (context) {
        context->Bind(nullptr);
        if (SynchronizationContext::Current() == context) SynchronizationContext::SetCurrent(nullptr);
    }
    // Dropping a job frees the coroutine waiting in it, which may queue more; repeat until empty.
    auto& jobs = Jobs();
    while (!jobs.empty()) {
        std::deque<Job> dropped;
        dropped.swap(jobs);
    }
}

}  // namespace AsyncTools
