#pragma once

#include <Brisendo.Core/Action.h>
#include <Brisendo.Core/ICoroutineProvider.h>
#include <Brisendo.Saves/ChangeSaveBehaviour.h>
#include <Brisendo.Saves/ISaver.h>
#include <Brisendo.Saves/SaveReady.h>
#include <Brisendo.Saves/SaveRequested.h>
#include <Inject/Injectable.h>
#include <Inject/Subscription.h>

#include <memory>
#include <vector>

namespace Brisendo::Saves {

// Turns save requests into writes: all requests of one frame become one document, made at that
// frame's late update, unless saving is blocked. Blocked from construction by Initial.
class SaveScheduler : public virtual Inject::IInjectable {
public:
    std::shared_ptr<Saves::SaveRequested> SaveRequested;
    std::shared_ptr<Core::ICoroutineProvider> Coroutiner;
    std::shared_ptr<Saves::ChangeSaveBehaviour> ChangeSaveBehaviour;
    std::shared_ptr<Saves::SaveReady> SaveReady;
    std::shared_ptr<ISaver> Saver;

    SaveScheduler();
    ~SaveScheduler() override;

    void InjectFrom(Inject::InjectionBinder& binder) override;
    void PostConstruct() override;

    bool frameSaveRequested() const { return state_->frameSaveRequested; }
    const std::vector<SaveBlockingContext>& saveBlockers() const { return state_->saveBlockers; }

private:
    struct State {
        bool frameSaveRequested = false;
        std::vector<SaveBlockingContext> saveBlockers{SaveBlockingContext::Initial};
    };
    void Check();
    void PerformSave();
    void OnChangeSaveBehaviour(SaveBehaviour behaviour, SaveBlockingContext context);

    // Shared with the late-update callback, which may outlive the scheduler in the routine host.
    std::shared_ptr<State> state_;
    Core::Action check_;
    Inject::Subscription requestedSubscription_;
    Inject::Subscription behaviourSubscription_;
};

}  // namespace Brisendo::Saves
