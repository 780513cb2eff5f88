#pragma once

#include <Brisendo.Core/Action.h>
#include <Engine/Routine.h>
#include <Inject/Subscription.h>

#include <memory>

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

    // The same registrations for owners that go before the root (a scene's views): the callback is
    // called until the returned handle goes, and only this registration is stopped then. Keep the
    // handle as a member; a handle that outlives the provider stops nothing.
    [[nodiscard]] Inject::Subscription RegisterOnUpdate(Action action);
    [[nodiscard]] Inject::Subscription RegisterOnLateUpdate(Action action);

protected:
    ICoroutineProvider() = default;
    ICoroutineProvider(const ICoroutineProvider&) {}
    ICoroutineProvider& operator=(const ICoroutineProvider&) { return *this; }
    // For an implementation's destructor: handles that go while it tears its lists down stop nothing.
    void ExpireHandles() { self_.reset(); }

private:
    Inject::Subscription Stopper(const Action& registered);
    // Expires with the provider, so handles never call into a provider that has gone.
    std::shared_ptr<ICoroutineProvider* const> self_ = std::make_shared<ICoroutineProvider* const>(this);
};

}  // namespace Brisendo::Core
