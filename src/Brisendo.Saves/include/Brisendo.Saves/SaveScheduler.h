#pragma once

#include <Brisendo.Core/Action.h>
#include <Brisendo.Core/ICoroutineProvider.h>
#include <Brisendo.Saves/ChangeSaveBehaviour.h>
#include <Brisendo.Saves/ISaver.h>
#include <Brisendo.Saves/SaveReady.h>
#include <Brisendo.Saves/SaveRequested.h>
#include <Inject/Injectable.h>
#include <Inject/Subscription.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace Brisendo::Saves {

// Turns save requests into writes: all requests of one frame become one document, made at that
// frame's late update, unless saving is blocked. Blocked from construction by Initial.
//
// Changes come in bursts (coins for every floor broken, several a second; coins flying into the
// wallet), and each save is a durable write of the whole file. So a request made less than
// `burstWindow` seconds of real time after the last save is held, and saved with every change made
// meanwhile once no request has come for a window, or once it has been held for `longestHold`: a
// burst costs a save at its first change and one holding its last, and a change is never lost. A
// held request is saved before saving gets blocked, and by Flush when the game ends. Without a
// clock (no engine) or with a window of zero, every frame's requests are saved at its end.
class SaveScheduler : public virtual Inject::IInjectable {
public:
    // Seconds of real time without a request that end a burst.
    static constexpr double DefaultBurstWindow = 0.5;
    // Seconds of real time a change may be held at most, however long its burst goes on.
    static constexpr double DefaultLongestHold = 3.0;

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
    // A request of an earlier frame waiting for its burst to end.
    bool saveHeld() const { return state_->held; }
    const std::vector<SaveBlockingContext>& saveBlockers() const { return state_->saveBlockers; }

    // Real time in seconds (the engine's, when there is one at construction), the window and the
    // longest hold; a negative or non-finite number of seconds is refused (std::invalid_argument).
    void SetBurstWindow(double seconds, double longestHold, std::function<double()> clock);
    double burstWindow() const { return state_->window; }
    double longestHold() const { return state_->longestHold; }

    // Saves a held or requested save now, unless saving is blocked: the game is ending.
    void Flush();

private:
    struct State {
        bool frameSaveRequested = false;
        bool held = false;
        std::vector<SaveBlockingContext> saveBlockers{SaveBlockingContext::Initial};
        double window = 0.0;
        double longestHold = 0.0;
        std::function<double()> clock;
        // The clock's times of the last save made, of the last request and of the start of the hold.
        std::optional<double> lastSave;
        double lastRequest = 0.0;
        double heldSince = 0.0;
    };
    void Check();
    // Whether this frame's or a held request is to be saved now, at the clock's time `now`.
    bool DueAt(double now);
    void SaveGuarded();
    void PerformSave();
    void OnChangeSaveBehaviour(SaveBehaviour behaviour, SaveBlockingContext context);

    // Shared with the late-update callback, which may outlive the scheduler in the routine host.
    std::shared_ptr<State> state_;
    Core::Action check_;
    Inject::Subscription requestedSubscription_;
    Inject::Subscription behaviourSubscription_;
};

}  // namespace Brisendo::Saves
