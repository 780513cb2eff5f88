#include "ProgramState.h"

#include <stdexcept>

namespace AsyncTools::detail {

ProgramState& ProgramState::Get() {
    // Never destroyed: worker threads still finishing at program exit may ask for the main thread.
    static ProgramState* state = new ProgramState();
    return *state;
}

std::shared_ptr<MainQueueContext> ProgramState::RequireMainContext() {
    std::lock_guard lock(mutex);
    if (!mainContext) throw std::logic_error("AsyncTools::Initialize has not run");
    return mainContext;
}

void EnqueueNextFrame(std::function<void()> action) {
    auto& state = ProgramState::Get();
    if (std::this_thread::get_id() == state.mainThreadId.load()) {
        NextFrameHelper::Enqueue(std::move(action));
        return;
    }
    // The frame job queue belongs to the main thread: get there first, then queue, so the action
    // runs in the frame after the one that picked it up.
    state.RequireMainContext()->Post(
        [action = std::move(action)]() mutable { NextFrameHelper::Enqueue(std::move(action)); });
}

}  // namespace AsyncTools::detail
