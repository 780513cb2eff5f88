#include <Brisendo.Core/CoroutinerContextView.h>
#include <Engine/Runtime.h>

#include <algorithm>

namespace Brisendo::Core {

Engine::RoutineHandle CoroutinerContextView::StartCoroutine(Engine::Routine routine) {
    return Engine::Behaviour::StartCoroutine(std::move(routine));
}

void CoroutinerContextView::PerformOnUpdate(Action action) { updateActions.push_back(std::move(action)); }

void CoroutinerContextView::PerformOnLateUpdate(Action action) { lateUpdateActions.push_back(std::move(action)); }

void CoroutinerContextView::StopAction(const Action& action) {
    for (auto* list : {&updateActions, &lateUpdateActions}) {
        auto it = std::find(list->begin(), list->end(), action);
        if (it != list->end()) list->erase(it);
    }
}

namespace {
Engine::Routine DelayedInvokeRoutine(Action action, float delay) {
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
void CoroutinerContextView::Update() {
    if (updateActions.empty()) return;
    const auto actions = updateActions;
    for (const auto& action : actions) action();
}

void CoroutinerContextView::LateUpdate() {
    if (lateUpdateActions.empty()) return;
    const auto actions = lateUpdateActions;
    for (const auto& action : actions) action();
}

}  // namespace Brisendo::Core
