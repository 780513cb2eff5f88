#pragma once

#include <Brisendo.Core/ICoroutineProvider.h>
#include <Engine/Behaviour.h>

#include <vector>

namespace Brisendo::Core {

// The root's routine and per-frame callback host. Each callback is code the root does not own: one
// that throws is logged and the others still run.
class CoroutinerContextView : public Engine::Behaviour, public ICoroutineProvider {
public:
    ~CoroutinerContextView() override;

    Engine::RoutineHandle StartCoroutine(Engine::Routine routine) override;
    void PerformOnUpdate(Action action) override;
    void PerformOnLateUpdate(Action action) override;
    void StopAction(const Action& action) override;

    // Calls the action after `delay` seconds of game time, or on the next frame when delay <= 0.
    void DelayedInvoke(Action action, float delay);

    void Update() override;
    void LateUpdate() override;

protected:
    std::vector<Action> updateActions;
    std::vector<Action> lateUpdateActions;

private:
    void RunAll(const std::vector<Action>& actions, const char* hook);
    std::vector<Action> pass_;  // the list as it was when a pass began; kept to reuse its storage
};

}  // namespace Brisendo::Core
