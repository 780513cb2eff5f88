#pragma once

#include <Brisendo.Core/ICoroutineProvider.h>
#include <Engine/Behaviour.h>

#include <vector>

namespace Brisendo::Core {

class CoroutinerContextView : public Engine::Behaviour, public ICoroutineProvider {
public:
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
};

}  // namespace Brisendo::Core
