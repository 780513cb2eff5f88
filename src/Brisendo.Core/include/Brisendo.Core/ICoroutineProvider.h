#pragma once

#include <Brisendo.Core/Action.h>
#include <Engine/Routine.h>

namespace Brisendo::Core {

// Routines and per-frame callbacks hosted by the persistent application root, so they survive
// scene changes.
class ICoroutineProvider {
public:
    virtual ~ICoroutineProvider() = default;
    virtual Engine::RoutineHandle StartCoroutine(Engine::Routine routine) = 0;
    virtual void PerformOnUpdate(Action action) = 0;
    virtual void PerformOnLateUpdate(Action action) = 0;
    // Removes the first registration of the action from each list; unknown actions are ignored.
    virtual void StopAction(const Action& action) = 0;
};

}  // namespace Brisendo::Core
