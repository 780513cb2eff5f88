/*
 * Runs an AnimatorGraph on a scene object: a step moves the layers through their states, calls
 * state behaviours, fires events and writes the blended pose. SetGraph builds the runtime layers,
 * and Play and CrossFade merely queue requests that the next Advance takes up. Advance sends the
 * layers through StepLayer and AdvanceTime, with SwitchTo for changes of state, and ends in
 * ApplyClips. State times are counted in passes, so 1.5 is halfway through the second. Callbacks
 * may swap the graph or destroy the animator, so a step method that returns false obliges its
 * caller to return without touching members.
 */
#include "ClipPose.h"
#include "MediaStage.h"

#include <Engine/Animation/Animator.h>
#include <Engine/Guard.h>
#include <Engine/Log.h>
#include <Engine/SceneObject.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <utility>

namespace Engine {
namespace {

// Bounds the work of one step: switches of state through chains of short states, and passes of a
// looping state whose events are looked at.
constexpr int kMaxSwitchesPerStep = 32;
constexpr int kMaxPassesPerStep = 64;

// Seconds one pass takes: length 2 at speed 4 gives 0.5. A speed of 0 or less gives infinity,
// which AdvanceTime treats as standing still, and a length of 0 gives 0.
double PassSeconds(const AnimatorState& state) {
    if (state.speed() <= 0.f) return std::numeric_limits<double>::infinity();
    return static_cast<double>(state.length()) / state.speed();
}

std::string ObjectName(const Animator& animator) { return animator.sceneObject().name(); }

// The object's name copied onto the stack for the log of a failed callback: the callback may rename
// or destroy the object, and a copy on the heap would cost an allocation in every step.
class CallerName {
public:
    explicit CallerName(const Animator& animator) {
        const std::string& name = animator.sceneObject().name();
        // A name longer than the buffer is cut to its size.
        size_ = std::min(name.size(), text_.size());
        std::copy_n(name.data(), size_, text_.data());
    }
    // The view points into this object, so the CallerName must outlive it.
    std::string_view view() const { return {text_.data(), size_}; }

private:
    std::array<char, 64> text_{};
    std::size_t size_ = 0;
};

}  // namespace

Animator::Animator() : pose_(std::make_unique<detail::ClipPose>()), infos_(std::make_shared<CallbackInfos>()) {
    auto stage = detail::MediaStage::ForCurrentRuntime();
    stage->Add(*this);
    stage_ = stage;
}

Animator::~Animator() {
    // Nothing is left to sign off from when the stage went first.
    if (auto stage = stage_.lock()) stage->Remove(*this);
}

void Animator::SetGraph(std::shared_ptr<const AnimatorGraph> graph) {
    // Checked before anything changes, so if Validate throws, the animator keeps its former graph
    // and state.
    if (graph) graph->Validate();
    // A step in progress compares this number to notice the swap, even when the same graph is
    // handed in again.
    ++generation_;
    graph_ = std::move(graph);
    // The next step enters the default states afresh, with OnStateEnter, and binds the clips.
    initialized_ = false;
    bound_ = false;
    pose_->Clear();
    layers_.clear();
    parameters_.clear();
    if (!graph_) return;
    for (const AnimatorParameter& p : graph_->parameters()) {
        // A trigger starts unset whatever its default says.
        parameters_.push_back(p.type == AnimatorParameterType::Bool && p.defaultBool ? 1 : 0);
    }
    layers_.resize(static_cast<std::size_t>(graph_->layerCount()));
    for (int l = 0; l < graph_->layerCount(); ++l) {
        const AnimatorLayer& layer = graph_->layer(l);
        auto& runtimeLayer = layers_[static_cast<std::size_t>(l)];
        runtimeLayer.state = layer.defaultState();
        // Sized by the states present now. Notify and BindingOf check against these sizes, because
        // the graph may gain states later.
        runtimeLayer.behaviours.resize(static_cast<std::size_t>(layer.stateCount()));
        runtimeLayer.clipBindings.assign(static_cast<std::size_t>(layer.stateCount()), -1);
        for (int s = 0; s < layer.stateCount(); ++s) {
            for (const auto& factory : layer.state(s).behaviourFactories()) {
                auto behaviour = factory();
                // A factory that returns null adds no behaviour.
                if (behaviour) runtimeLayer.behaviours[static_cast<std::size_t>(s)].push_back(std::move(behaviour));
            }
        }
    }
}

void Animator::SetApplyRootMotion(bool value) {
    if (value == applyRootMotion_) return;
    applyRootMotion_ = value;
    // The root's position curves switch between placing the object and moving it.
    bound_ = false;
    for (auto& layer : layers_) {
        // Root motion is measured from the present time on, so passes played before the change do
        // not move the object afterwards.
        layer.rootTime = layer.time;
        layer.rootMove = Vector3{0.f};
    }
}

void Animator::SetSpeed(float value) {
    // Speed 0 is allowed: time stands still, but steps still run their callbacks and write the
    // pose.
    if (!std::isfinite(value) || value < 0.f) {
        throw std::invalid_argument("Animator speed must be a finite number not below 0");
    }
    speed_ = value;
}

// Returns the index if the parameter exists and is of the wanted kind, else warns and returns -1.
// SetParameter ignores -1, so the setters can pass the result straight on.
int Animator::FindParameterOrWarn(std::string_view name, bool wantTrigger, const char* operation) const {
    const int index = graph_ ? graph_->FindParameter(name) : -1;
    if (index < 0) {
        Log::Warning("Animator on \"" + ObjectName(*this) + "\": " + operation + " of unknown parameter \"" +
                     std::string(name) + "\"");
        return -1;
    }
    const bool isTrigger = graph_->parameters()[static_cast<std::size_t>(index)].type == AnimatorParameterType::Trigger;
    if (isTrigger != wantTrigger) {
        Log::Warning("Animator on \"" + ObjectName(*this) + "\": " + operation + " of \"" + std::string(name) +
                     "\", which is a " + (isTrigger ? "trigger" : "bool"));
        return -1;
    }
    return index;
}

// An index without a slot reads as false, which is also how conditions see an unknown parameter.
bool Animator::Parameter(int index) const {
    return index >= 0 && static_cast<std::size_t>(index) < parameters_.size() &&
           parameters_[static_cast<std::size_t>(index)] != 0;
}

void Animator::SetParameter(int index, bool value) {
    // Parameters added to the graph after it was handed over have no slot; they stay unset.
    if (index >= 0 && static_cast<std::size_t>(index) < parameters_.size()) {
        parameters_[static_cast<std::size_t>(index)] = value ? 1 : 0;
    }
}

void Animator::SetTrigger(std::string_view name) { SetParameter(FindParameterOrWarn(name, true, "SetTrigger"), true); }

void Animator::ResetTrigger(std::string_view name) {
    SetParameter(FindParameterOrWarn(name, true, "ResetTrigger"), false);
}

void Animator::SetBool(std::string_view name, bool value) {
    SetParameter(FindParameterOrWarn(name, false, "SetBool"), value);
}

bool Animator::GetBool(std::string_view name) const {
    const int index = graph_ ? graph_->FindParameter(name) : -1;
    if (index < 0) {
        Log::Warning("Animator on \"" + ObjectName(*this) + "\": GetBool of unknown parameter \"" + std::string(name) +
                     "\"");
        return false;
    }
    // The kind is not checked here, so a trigger can be read as well.
    return Parameter(index);
}

void Animator::CrossFade(std::string_view stateName, float normalizedTransitionDuration, int layer,
                         float normalizedTimeOffset) {
    Enqueue(stateName, normalizedTransitionDuration, layer, normalizedTimeOffset, "CrossFade");
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    // A cross fade of duration 0, which SwitchTo turns into a switch without a blend.
    Enqueue(stateName, 0.f, layer, normalizedTime, "Play");
}

// Checks a request and stores it with its layer; no state changes before the next Advance. Bad
// input is logged and dropped.
void Animator::Enqueue(std::string_view stateName, float duration, int layer, float offset, const char* operation) {
    auto warn = [&](const std::string& why) {
        Log::Warning("Animator on \"" + ObjectName(*this) + "\": " + operation + " to \"" + std::string(stateName) +
                     "\" ignored: " + why);
    };
    if (!graph_) return warn("no graph");
    const int layers = layerCount();
    if (!std::isfinite(duration) || duration < 0.f) return warn("the duration is not a number from 0 up");
    if (!std::isfinite(offset) || offset < 0.f) return warn("the time is not a number from 0 up");
    int state = -1;
    if (layer < 0) {
        // A negative layer means the first layer, in graph order, that has a state of this name.
        for (int l = 0; l < layers && state < 0; ++l) {
            state = graph_->layer(l).FindState(stateName);
            if (state >= 0) layer = l;
        }
    } else if (layer < layers) {
        state = graph_->layer(layer).FindState(stateName);
    } else {
        return warn("no layer " + std::to_string(layer));
    }
    if (state < 0) return warn("no such state");
    // One request fits per layer, so a later call before the next step replaces an earlier one.
    layers_[static_cast<std::size_t>(layer)].pending = Request{state, duration, offset};
}

// Hands the number back so that it can be used in place. Without a graph there are no layers, so
// any number throws and callers do not reach the null graph_.
int Animator::RequireLayer(int layer) const {
    if (layer < 0 || layer >= layerCount()) {
        throw std::out_of_range("Animator on \"" + ObjectName(*this) + "\" has no layer " + std::to_string(layer));
    }
    return layer;
}

// The layers as they were when the graph was handed over.
int Animator::layerCount() const { return static_cast<int>(layers_.size()); }

int Animator::GetLayerIndex(std::string_view layerName) const {
    for (int l = 0; l < layerCount(); ++l) {
        if (graph_->layer(l).name() == layerName) return l;
    }
    return -1;
}

bool Animator::HasState(int layer, std::string_view stateName) const {
    return GraphLayer(RequireLayer(layer)).FindState(stateName) >= 0;
}

const AnimatorLayer& Animator::GraphLayer(int layer) const { return graph_->layer(layer); }

const AnimatorState& Animator::CurrentState(int layer) const {
    return GraphLayer(layer).state(layers_[static_cast<std::size_t>(layer)].state);
}

AnimatorStateInfo Animator::Info(int layer, int state, double time) const {
    AnimatorStateInfo info;
    FillInfo(info, layer, state, time);
    return info;
}

// Writes into a given record, so that the name can reuse storage from earlier steps. The length is
// the seconds of a pass at the state's speed, and infinite at speed 0.
void Animator::FillInfo(AnimatorStateInfo& info, int layer, int state, double time) const {
    const AnimatorState& s = GraphLayer(layer).state(state);
    info.name.assign(s.name());
    info.length = static_cast<float>(PassSeconds(s));
    info.speed = s.speed();
    info.normalizedTime = static_cast<float>(time);
    info.loop = s.loop();
}

bool Animator::StatePlaying(int layer) const {
    const auto& l = layers_[static_cast<std::size_t>(layer)];
    if (l.state < 0) return false;
    // A looping state plays on without end; another is over once its time reaches 1.
    return CurrentState(layer).loop() || l.time < 1.0;
}

bool Animator::IsPlaying(std::string_view stateName, int layer) const {
    if (!graph_ || !isActiveAndEnabled()) return false;
    for (int l = 0; l < layerCount(); ++l) {
        // A negative layer asks about all of them. A state that is merely fading out does not
        // count.
        if (layer >= 0 && l != layer) continue;
        if (CurrentState(l).name() == stateName && StatePlaying(l)) return true;
    }
    return false;
}

bool Animator::IsPlayingClip(std::string_view clipName) const {
    if (!graph_ || !isActiveAndEnabled()) return false;
    for (int l = 0; l < layerCount(); ++l) {
        const auto& clip = CurrentState(l).clip();
        if (clip && clip->name() == clipName && StatePlaying(l)) return true;
    }
    return false;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    const auto& l = layers_[static_cast<std::size_t>(RequireLayer(layer))];
    return Info(layer, l.state, l.time);
}

bool Animator::IsInTransition(int layer) const {
    // The fade's state is the one being left; a negative number means that no fade is running.
    return layers_[static_cast<std::size_t>(RequireLayer(layer))].fade.state >= 0;
}

AnimatorTransitionInfo Animator::GetAnimatorTransitionInfo(int layer) const {
    const Fade& fade = layers_[static_cast<std::size_t>(RequireLayer(layer))].fade;
    AnimatorTransitionInfo info;
    if (fade.state < 0) return info;
    info.fromState = GraphLayer(layer).state(fade.state).name();
    info.duration = static_cast<float>(fade.duration);
    // SwitchTo stores a running fade with a duration above 0, so the division holds: 0.1 of 0.4
    // seconds gives 0.25.
    info.normalizedTime = static_cast<float>(fade.elapsed / fade.duration);
    return info;
}

// All conditions must hold, and a transition without conditions passes. If asks for a set
// parameter, the other mode for an unset one.
bool Animator::ConditionsHold(const AnimatorTransition& transition) const {
    for (const AnimatorCondition& c : transition.conditions()) {
        if (Parameter(graph_->FindParameter(c.parameter)) != (c.mode == AnimatorConditionMode::If)) return false;
    }
    return true;
}

// Clears the triggers that a taken transition used up, so that one trigger does not cause a second
// switch. Bools keep their value.
void Animator::ConsumeTriggers(const AnimatorTransition& transition) {
    for (const AnimatorCondition& c : transition.conditions()) {
        const int index = graph_->FindParameter(c.parameter);
        if (index >= 0 && graph_->parameters()[static_cast<std::size_t>(index)].type == AnimatorParameterType::Trigger) {
            SetParameter(index, false);
        }
    }
}

// Finds a transition that can be taken right now. Those from any state are tried before the
// current state's own, and the first match in graph order wins. Transitions with an exit time are
// left to FindExitTransition.
const AnimatorTransition* Animator::FindConditionTransition(int layer) const {
    const AnimatorLayer& graphLayer = GraphLayer(layer);
    const int current = layers_[static_cast<std::size_t>(layer)].state;
    for (const AnimatorTransition& t : graphLayer.anyStateTransitions()) {
        if (t.hasExitTime()) continue;
        // Without this test a condition that stays true would restart its own destination in every
        // step.
        if (t.destination() == current && !t.canTransitionToSelf()) continue;
        if (ConditionsHold(t)) return &t;
    }
    for (const AnimatorTransition& t : graphLayer.transitions()) {
        if (t.source() != current || t.hasExitTime()) continue;
        if (ConditionsHold(t)) return &t;
    }
    return nullptr;
}

// Finds the earliest exit between from and to. The point from itself counts for a repeating exit
// only when inclusive is set; otherwise the previous stretch has already covered it.
std::optional<Animator::ExitCandidate> Animator::FindExitTransition(int layer, double from, double to,
                                                                    bool inclusive) const {
    const AnimatorLayer& graphLayer = GraphLayer(layer);
    const int current = layers_[static_cast<std::size_t>(layer)].state;
    const AnimatorState& state = graphLayer.state(current);
    std::optional<ExitCandidate> best;
    auto consider = [&](const AnimatorTransition& t) {
        if (!t.hasExitTime() || !ConditionsHold(t)) return;
        const double exitTime = t.exitTime();
        double at;
        // In a looping state an exit time of 1 or more is not repeated: 2.5 means halfway through
        // the third pass.
        if (state.loop() && exitTime < 1.0) {
            // The exit point comes back in every pass of a looping state.
            at = std::ceil(from - exitTime) + exitTime;
            // With exit time 0.25 and from 1.5 the point is ceil(1.25) + 0.25 = 2.25. With from
            // exactly 1.25 it is 1.25 itself, which moves on to 2.25 unless inclusive.
            if (at < from || (at == from && !inclusive)) at += 1.0;
        } else {
            // Reached already (the conditions came true later): leave at once.
            at = std::max(exitTime, from);
        }
        // The strict comparison lets the first candidate win a tie, so transitions from any state
        // come before the state's own.
        if (at <= to && (!best || at < best->at)) best = ExitCandidate{&t, at};
    };
    for (const AnimatorTransition& t : graphLayer.anyStateTransitions()) {
        if (t.destination() == current && !t.canTransitionToSelf()) continue;
        consider(t);
    }
    for (const AnimatorTransition& t : graphLayer.transitions()) {
        if (t.source() == current) consider(t);
    }
    return best;
}

// False once the animator is destroyed, inactive, disabled or given another graph.
bool Animator::StepMayGoOn(const Ref<Animator>& self, unsigned generation) {
    // Static and through the handle: the animator may be gone.
    return self && generation == self->generation_ && self->isActiveAndEnabled();
}

// Calls one callback on each behaviour of a state. The info is passed by reference, so the caller
// must keep it alive even if a callback destroys the animator.
bool Animator::Notify(int layer, int state, Callback callback, const AnimatorStateInfo& info) {
    Ref<Animator> self(this);
    const unsigned generation = generation_;
    // Index loop over the instances of this graph; a callback that swaps the graph ends the walk.
    const auto& perState = layers_[static_cast<std::size_t>(layer)].behaviours;
    if (static_cast<std::size_t>(state) >= perState.size()) return true;  // a state added after the hand-over
    const std::size_t count = perState[static_cast<std::size_t>(state)].size();
    for (std::size_t i = 0; i < count; ++i) {
        StateMachineBehaviour* b =
            layers_[static_cast<std::size_t>(layer)].behaviours[static_cast<std::size_t>(state)][i].get();
        const CallerName name(*this);
        const std::string_view who = name.view();
        switch (callback) {
            case Callback::Enter: Guarded(who, "OnStateEnter", [&] { b->OnStateEnter(*this, info, layer); }); break;
            case Callback::Update: Guarded(who, "OnStateUpdate", [&] { b->OnStateUpdate(*this, info, layer); }); break;
            case Callback::Exit: Guarded(who, "OnStateExit", [&] { b->OnStateExit(*this, info, layer); }); break;
        }
        // Tested before the next round indexes layers_, which a callback may have rebuilt.
        if (!StepMayGoOn(self, generation)) return false;
    }
    return true;
}

// Leaves the current state for another. The layer is fully updated before the first callback, so
// both OnStateExit and OnStateEnter see the new state as current, while the exit info still
// describes the old one.
bool Animator::SwitchTo(int layer, int state, float normalizedDuration, float offset) {
    auto& l = layers_[static_cast<std::size_t>(layer)];
    const int from = l.state;
    // The local share keeps the records alive if a callback destroys the animator.
    const std::shared_ptr<CallbackInfos> infos = infos_;
    FillInfo(infos->exit, layer, from, l.time);
    // The duration is a fraction of a pass of the state being left: 0.25 of a 2 second pass blends
    // for 0.5 seconds. If that pass is infinite, the result is infinite or NaN and the switch is
    // immediate.
    const double blend = normalizedDuration * PassSeconds(CurrentState(layer));
    if (blend > 0.0 && std::isfinite(blend)) {
        // A fade still running is replaced, and the new one starts from the state just left, at
        // the time it had reached.
        l.fade = Fade{from, l.time, blend, 0.0};
    } else {
        l.fade = Fade{};
    }
    // The state left has moved the root up to here; the one entered starts moving it from its offset.
    if (applyRootMotion_) TakeRootMotion(layer, from, l.rootTime, l.time);
    l.rootTime = offset;
    l.state = state;
    l.time = offset;
    // Lets an event or exit lying exactly on the offset count in the first stretch.
    l.freshEntry = true;
    // StepLayer reads this to hold back OnStateUpdate in the step of entry.
    l.enteredStep = stepCounter_;
    if (!Notify(layer, from, Callback::Exit, infos->exit)) return false;
    FillInfo(infos->enter, layer, state, offset);
    return Notify(layer, state, Callback::Enter, infos->enter);
}

// Offers an event to all receivers on the object, not just to the first that answers, and warns if
// none did.
bool Animator::Dispatch(const AnimationEvent& animationEvent, const std::string& stateName) {
    Ref<Animator> self(this);
    const unsigned generation = generation_;
    // Handles, taken first: a receiver may add or remove components.
    receivers_.clear();
    for (const auto& c : sceneObject().components()) {
        if (dynamic_cast<IAnimationEventReceiver*>(c.get()) != nullptr) receivers_.emplace_back(c.get());
    }
    bool handled = false;
    const CallerName name(*this);
    for (std::size_t i = 0; i < receivers_.size(); ++i) {
        auto* target = dynamic_cast<IAnimationEventReceiver*>(receivers_[i].Get());
        // The component went away during the walk.
        if (target == nullptr) continue;
        // A receiver that throws was answering the event: it is logged, not reported as missing.
        if (!Guarded(name.view(), animationEvent.functionName,
                     [&] { handled = target->OnAnimationEvent(animationEvent) || handled; })) {
            handled = true;
        }
        if (!StepMayGoOn(self, generation)) {
            // The buffer is emptied only if the animator still exists.
            if (self) self->receivers_.clear();
            return false;
        }
    }
    receivers_.clear();
    if (!handled) {
        Log::Warning("Animation event \"" + animationEvent.functionName + "\" of state \"" + stateName + "\" on \"" +
                     ObjectName(*this) + "\" has no receiver");
    }
    return true;
}

// Fires the current state's events after from and up to to, in order of time. An event exactly at
// from belongs to the previous stretch, unless inclusive marks the first one after entry.
bool Animator::FireEvents(int layer, double from, double to, bool inclusive) {
    const AnimatorState& state = CurrentState(layer);
    if (state.events().empty() || to < from) return true;
    // Held for the walk: a receiver may hand the animator another graph, which would free this one.
    const std::shared_ptr<const AnimatorGraph> keep = graph_;
    const bool repeats = state.loop() && state.length() > 0.f;
    const auto& events = state.events();
    dueEvents_.clear();
    for (std::size_t i = 0; i < events.size(); ++i) {
        const double f = events[i].time;
        // Starts near from instead of counting up from the first pass. For an event at 0.5 and a
        // stretch from 0.75 to 2, pass 0 gives 0.5, which is too early, pass 1 gives 1.5, which is
        // due, and pass 2 gives 2.5, which ends the search.
        double pass = repeats ? std::max(0.0, std::floor(from - f)) : 0.0;
        for (int guard = 0; guard < kMaxPassesPerStep; ++guard, pass += 1.0) {
            const double at = pass + f;
            if (at > to) break;
            if (at > from || (inclusive && at == from)) dueEvents_.push_back(DueEvent{at, i});
            if (!repeats) break;
        }
    }
    // By time, equal times in the order the events were added (no buffer, unlike a stable sort).
    std::sort(dueEvents_.begin(), dueEvents_.end(),
              [](const DueEvent& a, const DueEvent& b) { return a.at < b.at || (a.at == b.at && a.index < b.index); });
    // Index loop: the list is this animator's and stays put while the step may go on.
    const std::size_t count = dueEvents_.size();
    for (std::size_t k = 0; k < count; ++k) {
        // On false the animator may be gone, so not even the buffer is touched.
        if (!Dispatch(events[dueEvents_[k].index], state.name())) return false;
    }
    return true;
}

// Plays a layer for the given seconds. A round runs the current state to its next exit or to the
// end of the step, and after a switch the seconds left over go to the new state.
bool Animator::AdvanceTime(int layer, double seconds) {
    for (int guard = 0; guard < kMaxSwitchesPerStep; ++guard) {
        auto& l = layers_[static_cast<std::size_t>(layer)];
        const AnimatorState& state = CurrentState(layer);
        const double pass = PassSeconds(state);
        const double from = l.time;
        double to = from;
        if (pass == 0.0) {
            to = std::max(from, 1.0);  // a state of no length is over as soon as it starts
        } else if (std::isfinite(pass)) {
            to = from + seconds / pass;
        }
        const bool inclusive = l.freshEntry;
        // Chosen before the events of the stretch fire, so a parameter set by a receiver affects
        // the next search, not this one.
        const auto exit = FindExitTransition(layer, from, to, inclusive);
        const double until = exit ? exit->at : to;
        if (!FireEvents(layer, from, until, inclusive)) return false;
        auto& after = layers_[static_cast<std::size_t>(layer)];
        // Written after the events, so a receiver that asks for the state's time still sees where
        // the stretch began.
        after.time = until;
        after.freshEntry = false;
        if (!exit) return true;
        // With 0.5 seconds to go, a 2 second pass and an exit at 1.0 reached from 0.9, the old
        // state uses 0.2 and the new one gets 0.3.
        if (std::isfinite(pass) && pass > 0.0) seconds = std::max(0.0, seconds - (until - from) * pass);
        const AnimatorTransition& t = *exit->transition;
        // Cleared before the switch, so that a trigger set again by an exit or enter callback
        // survives.
        ConsumeTriggers(t);
        if (!SwitchTo(layer, t.destination(), t.duration(), t.offset())) return false;
    }
    Log::Warning("Animator on \"" + ObjectName(*this) + "\": more than " + std::to_string(kMaxSwitchesPerStep) +
                 " state switches in one frame; the rest waits for the next frame");
    return true;
}

// Moves one layer by one step. A request takes precedence over condition transitions, and at most
// one of the two happens here; AdvanceTime may then follow exits.
bool Animator::StepLayer(int layer, double seconds, const std::optional<Request>& request) {
    if (request) {
        if (!SwitchTo(layer, request->state, request->duration, request->offset)) return false;
    } else if (const AnimatorTransition* t = FindConditionTransition(layer)) {
        ConsumeTriggers(*t);
        if (!SwitchTo(layer, t->destination(), t->duration(), t->offset())) return false;
    }
    {
        Fade& fade = layers_[static_cast<std::size_t>(layer)].fade;
        // A fade begun just above already receives this step's seconds; one begun inside
        // AdvanceTime starts with the next step. The state fading out moves at its own speed but
        // fires no events.
        if (fade.state >= 0) {
            fade.elapsed += seconds;
            const double pass = PassSeconds(GraphLayer(layer).state(fade.state));
            if (pass > 0.0 && std::isfinite(pass)) fade.time += seconds / pass;
            if (fade.elapsed >= fade.duration) fade = Fade{};
        }
    }
    if (!AdvanceTime(layer, seconds)) return false;
    const auto& l = layers_[static_cast<std::size_t>(layer)];
    // A state entered in this step has had OnStateEnter and gets its first OnStateUpdate in the
    // next.
    if (l.enteredStep == stepCounter_) return true;
    const auto state = static_cast<std::size_t>(l.state);
    if (state >= l.behaviours.size() || l.behaviours[state].empty()) return true;
    const std::shared_ptr<CallbackInfos> infos = infos_;
    FillInfo(infos->update, layer, l.state, l.time);
    return Notify(layer, l.state, Callback::Update, infos->update);
}

void Animator::Bind() {
    bound_ = true;
    // Drops the old bindings, so the numbers of all states are assigned anew below; -1 stands for
    // a state without a clip.
    pose_->Clear();
    const std::string& owner = sceneObject().name();
    for (int l = 0; l < layerCount(); ++l) {
        auto& layer = layers_[static_cast<std::size_t>(l)];
        const AnimatorLayer& graphLayer = GraphLayer(l);
        for (std::size_t s = 0; s < layer.clipBindings.size(); ++s) {
            const auto& clip = graphLayer.state(static_cast<int>(s)).clip();
            layer.clipBindings[s] = clip ? pose_->Bind(sceneObject(), clip, applyRootMotion_, owner) : -1;
        }
    }
}

int Animator::BindingOf(int layer, int state) const {
    // A state added to the graph after the hand-over has no binding.
    const auto& bindings = layers_[static_cast<std::size_t>(layer)].clipBindings;
    const auto index = static_cast<std::size_t>(state);
    return state >= 0 && index < bindings.size() ? bindings[index] : -1;
}

// Adds the root's movement between two times to the layer's sum. A step may add several stretches,
// one per state it passed through, before ApplyClips spends the sum.
void Animator::TakeRootMotion(int layer, int state, double from, double to) {
    const int binding = BindingOf(layer, state);
    if (!pose_->HasRootMotion(binding)) return;
    auto& l = layers_[static_cast<std::size_t>(layer)];
    l.rootMove += pose_->RootDelta(binding, from, to, GraphLayer(layer).state(state).loop());
}

void Animator::ApplyClips() {
    const auto clipSeconds = [](const AnimatorState& state, double normalized) {
        const double length = state.clip()->length();
        // A looping state at 2.25 with a clip of length 2 samples 0.25 * 2 = 0.5 seconds. One that
        // does not loop holds its last pose after time 1.
        const double within = state.loop() ? normalized - std::floor(normalized) : std::clamp(normalized, 0.0, 1.0);
        return static_cast<float>(within * length);
    };
    pose_->BeginFrame();
    Vector3 rootMove{0.f};
    for (int index = 0; index < layerCount(); ++index) {
        auto& l = layers_[static_cast<std::size_t>(index)];
        pose_->BeginLayer();
        const Fade& fade = l.fade;
        float weight = 1.f;
        if (fade.state >= 0 && fade.duration > 0.0) {
            // The entered state gains weight as the fade runs and the one left gets the rest: 0.1
            // of 0.4 seconds gives 0.25 and 0.75.
            weight = static_cast<float>(std::clamp(fade.elapsed / fade.duration, 0.0, 1.0));
        }
        const int binding = BindingOf(index, l.state);
        if (binding >= 0) pose_->Sample(binding, clipSeconds(CurrentState(index), l.time), weight);
        if (fade.state >= 0 && weight < 1.f) {
            const int fading = BindingOf(index, fade.state);
            if (fading >= 0) {
                pose_->Sample(fading, clipSeconds(GraphLayer(index).state(fade.state), fade.time), 1.f - weight);
            }
        }
        pose_->EndLayer();
        if (applyRootMotion_) {
            // The current state's movement counts in full even during a fade, and the state fading
            // out adds none.
            TakeRootMotion(index, l.state, l.rootTime, l.time);
            l.rootTime = l.time;
            rootMove += l.rootMove;
            l.rootMove = Vector3{0.f};
        }
    }
    pose_->Apply();
    // A movement that is not finite is dropped, since adding it would ruin the position for good.
    const bool finite = std::isfinite(rootMove.x) && std::isfinite(rootMove.y) && std::isfinite(rootMove.z);
    if (finite && rootMove != Vector3{0.f}) {
        Transform& t = transform();
        // Turned by the object's rotation, so the movement follows its facing. This comes after
        // Apply, so that it builds on the position and rotation the pose left.
        t.SetLocalPosition(t.localPosition() + t.localRotation() * rootMove);
    }
}

void Animator::Advance(float seconds) {
    if (!graph_ || !isActiveAndEnabled() || stepping_) return;
    // A step is not re-entered: a callback that advances its own animator is ignored.
    stepping_ = true;
    // Clears the flag on every way out, the early returns included, unless the animator is gone by
    // then.
    struct EndOfStep {
        Ref<Animator> self;
        ~EndOfStep() {
            if (self) self->stepping_ = false;
        }
    } endOfStep{Ref<Animator>(this)};
    // Negative or non-finite seconds make a step of 0, in which conditions, requests and callbacks
    // still run.
    const double step = (std::isfinite(seconds) && seconds > 0.f) ? static_cast<double>(seconds) * speed_ : 0.0;
    ++stepCounter_;
    if (!bound_) Bind();
    const Ref<Animator> self(this);
    const unsigned generation = generation_;
    const int count = layerCount();
    // Requests made by this step's own callbacks wait for the next step.
    for (auto& layer : layers_) layer.due = std::exchange(layer.pending, std::nullopt);
    // The default states of all layers are entered before any layer moves, so requests and
    // transitions act on states that have had their OnStateEnter.
    if (!initialized_) {
        initialized_ = true;
        for (auto& layer : layers_) {
            layer.time = 0.0;
            layer.rootTime = 0.0;
            layer.freshEntry = true;
            layer.enteredStep = stepCounter_;
        }
        for (int l = 0; l < count; ++l) {
            const int state = layers_[static_cast<std::size_t>(l)].state;
            if (!Notify(l, state, Callback::Enter, Info(l, state, 0.0))) return;
        }
    }
    for (int l = 0; l < count; ++l) {
        const std::optional<Request> request = std::exchange(layers_[static_cast<std::size_t>(l)].due, std::nullopt);
        if (!StepLayer(l, step, request)) return;
    }
    // The pose is written once, after all layers have moved; a step that was broken off writes
    // none.
    if (!StepMayGoOn(self, generation)) return;
    ApplyClips();
}

}  // namespace Engine
