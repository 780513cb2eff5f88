/*
 * Runs coroutines and per-frame callbacks for code that is not itself a scene behaviour. Actions
 * wait in two lists, one run from Update and one from LateUpdate, until StopAction removes them.
 */
#include <Brisendo.Core/CoroutinerContextView.h>
#include <Engine/Guard.h>
#include <Engine/Runtime.h>
#include <Engine/SceneObject.h>

#include <algorithm>

namespace Brisendo::Core {

CoroutinerContextView::~CoroutinerContextView() { ExpireHandles(); }

Engine::RoutineHandle CoroutinerContextView::StartCoroutine(Engine::Routine routine) {
    return Engine::Behaviour::StartCoroutine(std::move(routine));
}

void CoroutinerContextView::PerformOnUpdate(Action action) { updateActions.push_back(std::move(action)); }

void CoroutinerContextView::PerformOnLateUpdate(Action action) { lateUpdateActions.push_back(std::move(action)); }

// Removes at most one matching entry from each list; an action that isn't registered changes
// nothing.
void CoroutinerContextView::StopAction(const Action& action) {
    for (auto* list : {&updateActions, &lateUpdateActions}) {
        auto it = std::find(list->begin(), list->end(), action);
        if (it != list->end()) list->erase(it);
    }
}

namespace {
Engine::Routine DelayedInvokeRoutine(Action action, float delay) {
    // A delay of zero or less still waits for the next frame.
    if (delay > 0.f) {
        co_await Engine::WaitForSeconds(delay);
    } else {
        co_await Engine::NextFrame();
    }
    action();
}
}  // namespace

void CoroutinerContextView::DelayedInvoke(Action action, float delay) { StartCoroutine(DelayedInvokeRoutine(std::move(action), delay)); }

// Callbacks see the lists as they were when the pass began: one registered or stopped during a pass
// takes effect from the next pass.
void CoroutinerContextView::RunAll(const std::vector<Action>& actions, const char* hook) {
    if (actions.empty()) return;
    // Iterating over the copy lets a callback add to or erase from the live lists without
    // invalidating this loop. pass_ is a member, so its storage is reused between frames, and
    // RunAll must not be entered again from a callback.
    pass_.assign(actions.begin(), actions.end());
    for (const auto& action : pass_) Engine::Guarded(sceneObject().name(), hook, action);
    pass_.clear();
}

void CoroutinerContextView::Update() { RunAll(updateActions, "per-frame callback"); }

void CoroutinerContextView::LateUpdate() { RunAll(lateUpdateActions, "late per-frame callback"); }

}  // namespace Brisendo::Core
