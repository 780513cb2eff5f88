#include <Brisendo.Saves/SaveScheduler.h>
#include <Engine/Log.h>
#include <Engine/Runtime.h>
#include <Inject/InjectionBinder.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Brisendo::Saves {

SaveScheduler::SaveScheduler() : state_(std::make_shared<State>()) {}

// The late-update callback stays with the routine host (which may already be gone) and does nothing
// once the state it watches has gone with the scheduler.
SaveScheduler::~SaveScheduler() = default;

void SaveScheduler::InjectFrom(Inject::InjectionBinder& binder) {
    SaveRequested = binder.GetInstance<Saves::SaveRequested>();
    Coroutiner = binder.GetInstance<Core::ICoroutineProvider>();
    ChangeSaveBehaviour = binder.GetInstance<Saves::ChangeSaveBehaviour>();
    SaveReady = binder.GetInstance<Saves::SaveReady>();
    Saver = binder.GetInstance<ISaver>();
}

void SaveScheduler::PostConstruct() {
    const std::weak_ptr<State> state = state_;
    // A request made while saving is blocked is dropped here, at once, rather than remembered until
    // the end of the frame: start-up applies the save and unblocks in the same frame, and a request
    // made by a component while it took its record must not turn into a write after unblocking. The
    // first save after start-up follows the first request after it. (Setting the flag always and
    // testing the blockers only at the end of the frame would write exactly that save.)
    requestedSubscription_ = SaveRequested->Subscribe([state] {
        auto alive = state.lock();
        if (alive && alive->saveBlockers.empty()) alive->frameSaveRequested = true;
    });
    behaviourSubscription_ = ChangeSaveBehaviour->Subscribe(
        [this](SaveBehaviour behaviour, SaveBlockingContext context) { OnChangeSaveBehaviour(behaviour, context); });
    check_ = Core::Action([this, state] {
        if (state.lock()) Check();
    });
    Coroutiner->PerformOnLateUpdate(check_);
    if (Engine::Runtime::Exists()) {
        // Simulated in stepped runs, so holding a save keeps them repeatable.
        SetBurstWindow(DefaultBurstWindow, DefaultLongestHold, [] {
            return Engine::Runtime::Exists() ? Engine::Runtime::Current().time().realtimeSinceStartup : 0.0;
        });
    }
}

void SaveScheduler::SetBurstWindow(double seconds, double longestHold, std::function<double()> clock) {
    const auto valid = [](double value) { return std::isfinite(value) && value >= 0.0; };
    if (!valid(seconds) || !valid(longestHold)) {
        throw std::invalid_argument("A save burst window needs finite, non-negative numbers of seconds");
    }
    state_->window = seconds;
    state_->longestHold = longestHold;
    state_->clock = std::move(clock);
}

bool SaveScheduler::DueAt(double now) {
    State& s = *state_;
    if (s.frameSaveRequested) s.lastRequest = now;
    if (!s.held) {
        // The first change after a quiet window is saved at once.
        if (!s.lastSave || now - *s.lastSave >= s.window) return true;
        s.held = true;
        s.heldSince = now;
        return false;
    }
    return now - s.lastRequest >= s.window || now - s.heldSince >= s.longestHold;
}

void SaveScheduler::Check() {
    State& s = *state_;
    if (!s.frameSaveRequested && !s.held) return;
    if (!s.saveBlockers.empty()) {
        // Dropped, not kept for later (a held request was saved when the block came).
        s.frameSaveRequested = false;
        s.held = false;
        return;
    }
    const bool due = s.window <= 0.0 || !s.clock || DueAt(s.clock());
    s.frameSaveRequested = false;
    if (!due) return;
    s.held = false;
    SaveGuarded();
}

void SaveScheduler::Flush() {
    State& s = *state_;
    if (!s.frameSaveRequested && !s.held) return;
    s.frameSaveRequested = false;
    s.held = false;
    SaveGuarded();
}

void SaveScheduler::SaveGuarded() {
    try {
        PerformSave();
    } catch (const std::exception& error) {
        // Like any failure in a frame callback: reported, and the frame goes on.
        Engine::Log::Exception(error);
    }
}

void SaveScheduler::PerformSave() {
    if (!state_->saveBlockers.empty()) return;  // dropped, not kept for later
    SaveReady->Dispatch(Saver->CreateSave());
    if (state_->clock) state_->lastSave = state_->clock();
}

void SaveScheduler::OnChangeSaveBehaviour(SaveBehaviour behaviour, SaveBlockingContext context) {
    auto& blockers = state_->saveBlockers;
    switch (behaviour) {
        case SaveBehaviour::SaveDisabled:
            // A change made in an earlier frame, held back in its burst, is saved before the block:
            // it was asked for while saving was allowed. (This frame's requests are dropped
            // at its end, as they always were.)
            if (state_->held && blockers.empty()) {
                state_->held = false;
                SaveGuarded();
            }
            blockers.push_back(context);
            break;
        case SaveBehaviour::SaveEnabled: {
            const auto found = std::find(blockers.begin(), blockers.end(), context);
            if (found == blockers.end()) {
                Engine::Log::Error("trying to remove " + ToString(context) + " blocking context when it wasn't blocking!");
            } else {
                blockers.erase(found);
            }
            break;
        }
    }
}

}  // namespace Brisendo::Saves
