#include "MediaStage.h"

#include <Engine/Animation/Animator.h>
#include <Engine/Log.h>
#include <Engine/SceneObject.h>

#include <algorithm>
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

double PassSeconds(const AnimatorState& state) {
    if (state.speed() <= 0.f) return std::numeric_limits<double>::infinity();
    return static_cast<double>(state.length()) / state.speed();
}

std::string ObjectName(const Animator& animator) { return animator.sceneObject().name(); }

}  // namespace

Animator::Animator() {
    auto stage = detail::MediaStage::ForCurrentRuntime();
    stage->Add(*this);
    stage_ = stage;
}

Animator::~Animator() {
    if (auto stage = stage_.lock()) stage->Remove(*this);
}

void Animator::SetGraph(std::shared_ptr<const AnimatorGraph> graph) {
    if (graph) graph->Validate();
    ++generation_;
    graph_ = std::move(graph);
    initialized_ = false;
    layers_.clear();
    parameters_.clear();
    if (!graph_) return;
    for (const AnimatorParameter& p : graph_->parameters()) {
        parameters_.push_back(p.type == AnimatorParameterType::Bool && p.defaultBool ? 1 : 0);
    }
    layers_.resize(static_cast<std::size_t>(graph_->layerCount()));
    for (int l = 0; l < graph_->layerCount(); ++l) {
        const AnimatorLayer& layer = graph_->layer(l);
        auto& runtimeLayer = layers_[static_cast<std::size_t>(l)];
        runtimeLayer.state = layer.defaultState();
        runtimeLayer.behaviours.resize(static_cast<std::size_t>(layer.stateCount()));
        for (int s = 0; s < layer.stateCount(); ++s) {
            for (const auto& factory : layer.state(s).behaviourFactories()) {
                auto behaviour = factory();
                if (behaviour) runtimeLayer.behaviours[static_cast<std::size_t>(s)].push_back(std::move(behaviour));
            }
        }
    }
}

void Animator::SetSpeed(float value) {
    if (!std::isfinite(value) || value < 0.f) {
        throw std::invalid_argument("Animator speed must be a finite number not below 0");
    }
    speed_ = value;
}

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
    return Parameter(index);
}

void Animator::CrossFade(std::string_view stateName, float normalizedTransitionDuration, int layer,
                         float normalizedTimeOffset) {
    Enqueue(stateName, normalizedTransitionDuration, layer, normalizedTimeOffset, "CrossFade");
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    Enqueue(stateName, 0.f, layer, normalizedTime, "Play");
}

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
    layers_[static_cast<std::size_t>(layer)].pending = Request{state, duration, offset};
}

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
    const AnimatorState& s = GraphLayer(layer).state(state);
    AnimatorStateInfo info;
    info.name = s.name();
    info.length = static_cast<float>(PassSeconds(s));
    info.speed = s.speed();
    info.normalizedTime = static_cast<float>(time);
    info.loop = s.loop();
    return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    const auto& l = layers_[static_cast<std::size_t>(RequireLayer(layer))];
    return Info(layer, l.state, l.time);
}

bool Animator::IsInTransition(int layer) const {
    return layers_[static_cast<std::size_t>(RequireLayer(layer))].fade.state >= 0;
}

AnimatorTransitionInfo Animator::GetAnimatorTransitionInfo(int layer) const {
    const Fade& fade = layers_[static_cast<std::size_t>(RequireLayer(layer))].fade;
    AnimatorTransitionInfo info;
    if (fade.state < 0) return info;
    info.fromState = GraphLayer(layer).state(fade.state).name();
    info.duration = static_cast<float>(fade.duration);
    info.normalizedTime = static_cast<float>(fade.elapsed / fade.duration);
    return info;
}

bool Animator::ConditionsHold(const AnimatorTransition& transition) const {
    for (const AnimatorCondition& c : transition.conditions()) {
        if (Parameter(graph_->FindParameter(c.parameter)) != (c.mode == AnimatorConditionMode::If)) return false;
    }
    return true;
}

void Animator::ConsumeTriggers(const AnimatorTransition& transition) {
    for (const AnimatorCondition& c : transition.conditions()) {
        const int index = graph_->FindParameter(c.parameter);
        if (index >= 0 && graph_->parameters()[static_cast<std::size_t>(index)].type == AnimatorParameterType::Trigger) {
            SetParameter(index, false);
        }
    }
}

const AnimatorTransition* Animator::FindConditionTransition(int layer) const {
    const AnimatorLayer& graphLayer = GraphLayer(layer);
    const int current = layers_[static_cast<std::size_t>(layer)].state;
    for (const AnimatorTransition& t : graphLayer.anyStateTransitions()) {
        if (t.hasExitTime()) continue;
        if (t.destination() == current && !t.canTransitionToSelf()) continue;
        if (ConditionsHold(t)) return &t;
    }
    for (const AnimatorTransition& t : graphLayer.transitions()) {
        if (t.source() != current || t.hasExitTime()) continue;
        if (ConditionsHold(t)) return &t;
    }
    return nullptr;
}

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
        if (state.loop() && exitTime < 1.0) {
            // The exit point comes back in every pass of a looping state.
            at = std::ceil(from - exitTime) + exitTime;
            if (at < from || (at == from && !inclusive)) at += 1.0;
        } else {
            // Reached already (the conditions came true later): leave at once.
            at = std::max(exitTime, from);
        }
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

bool Animator::StepMayGoOn(const Ref<Animator>& self, unsigned generation) {
    // Static and through the handle: the animator may be gone.
    return self && generation == self->generation_ && self->isActiveAndEnabled();
}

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
        switch (callback) {
            case Callback::Enter: b->OnStateEnter(*this, info, layer); break;
            case Callback::Update: b->OnStateUpdate(*this, info, layer); break;
            case Callback::Exit: b->OnStateExit(*this, info, layer); break;
        }
        if (!StepMayGoOn(self, generation)) return false;
    }
    return true;
}

bool Animator::SwitchTo(int layer, int state, float normalizedDuration, float offset) {
    auto& l = layers_[static_cast<std::size_t>(layer)];
    const int from = l.state;
    const AnimatorStateInfo fromInfo = Info(layer, from, l.time);
    const double blend = normalizedDuration * PassSeconds(CurrentState(layer));
    if (blend > 0.0 && std::isfinite(blend)) {
        l.fade = Fade{from, l.time, blend, 0.0};
    } else {
        l.fade = Fade{};
    }
    l.state = state;
    l.time = offset;
    l.freshEntry = true;
    l.enteredStep = stepCounter_;
    if (!Notify(layer, from, Callback::Exit, fromInfo)) return false;
    return Notify(layer, state, Callback::Enter, Info(layer, state, offset));
}

bool Animator::Dispatch(const AnimationEvent& animationEvent, const std::string& stateName) {
    Ref<Animator> self(this);
    const unsigned generation = generation_;
    std::vector<Ref<Component>> receivers;
    for (const auto& c : sceneObject().components()) {
        if (dynamic_cast<IAnimationEventReceiver*>(c.get()) != nullptr) receivers.emplace_back(c.get());
    }
    bool handled = false;
    for (auto& receiver : receivers) {
        auto* target = dynamic_cast<IAnimationEventReceiver*>(receiver.Get());
        if (target == nullptr) continue;
        if (target->OnAnimationEvent(animationEvent)) handled = true;
        if (!StepMayGoOn(self, generation)) return false;
    }
    if (!handled) {
        Log::Warning("Animation event \"" + animationEvent.functionName + "\" of state \"" + stateName + "\" on \"" +
                     ObjectName(*this) + "\" has no receiver");
    }
    return true;
}

bool Animator::FireEvents(int layer, double from, double to, bool inclusive) {
    const AnimatorState& state = CurrentState(layer);
    if (state.events().empty() || to < from) return true;
    const bool repeats = state.loop() && state.length() > 0.f;
    struct Due {
        double at;
        std::size_t index;
    };
    std::vector<Due> due;
    const auto& events = state.events();
    for (std::size_t i = 0; i < events.size(); ++i) {
        const double f = events[i].time;
        double pass = repeats ? std::max(0.0, std::floor(from - f)) : 0.0;
        for (int guard = 0; guard < kMaxPassesPerStep; ++guard, pass += 1.0) {
            const double at = pass + f;
            if (at > to) break;
            if (at > from || (inclusive && at == from)) due.push_back(Due{at, i});
            if (!repeats) break;
        }
    }
    std::stable_sort(due.begin(), due.end(), [](const Due& a, const Due& b) { return a.at < b.at; });
    // Copies: a receiver may swap the graph, which would free the state.
    const std::string stateName = state.name();
    std::vector<AnimationEvent> toFire;
    toFire.reserve(due.size());
    for (const Due& d : due) toFire.push_back(events[d.index]);
    for (const AnimationEvent& e : toFire) {
        if (!Dispatch(e, stateName)) return false;
    }
    return true;
}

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
        const auto exit = FindExitTransition(layer, from, to, inclusive);
        const double until = exit ? exit->at : to;
        if (!FireEvents(layer, from, until, inclusive)) return false;
        auto& after = layers_[static_cast<std::size_t>(layer)];
        after.time = until;
        after.freshEntry = false;
        if (!exit) return true;
        if (std::isfinite(pass) && pass > 0.0) seconds = std::max(0.0, seconds - (until - from) * pass);
        const AnimatorTransition& t = *exit->transition;
        ConsumeTriggers(t);
        if (!SwitchTo(layer, t.destination(), t.duration(), t.offset())) return false;
    }
    Log::Warning("Animator on \"" + ObjectName(*this) + "\": more than " + std::to_string(kMaxSwitchesPerStep) +
                 " state switches in one frame; the rest waits for the next frame");
    return true;
}

bool Animator::StepLayer(int layer, double seconds, const std::optional<Request>& request) {
    if (request) {
        if (!SwitchTo(layer, request->state, request->duration, request->offset)) return false;
    } else if (const AnimatorTransition* t = FindConditionTransition(layer)) {
        ConsumeTriggers(*t);
        if (!SwitchTo(layer, t->destination(), t->duration(), t->offset())) return false;
    }
    {
        Fade& fade = layers_[static_cast<std::size_t>(layer)].fade;
        if (fade.state >= 0) {
            fade.elapsed += seconds;
            const double pass = PassSeconds(GraphLayer(layer).state(fade.state));
            if (pass > 0.0 && std::isfinite(pass)) fade.time += seconds / pass;
            if (fade.elapsed >= fade.duration) fade = Fade{};
        }
    }
    if (!AdvanceTime(layer, seconds)) return false;
    const auto& l = layers_[static_cast<std::size_t>(layer)];
    if (l.enteredStep == stepCounter_) return true;
    return Notify(layer, l.state, Callback::Update, Info(layer, l.state, l.time));
}

void Animator::Advance(float seconds) {
    if (!graph_ || !isActiveAndEnabled()) return;
    const double step = (std::isfinite(seconds) && seconds > 0.f) ? static_cast<double>(seconds) * speed_ : 0.0;
    ++stepCounter_;
    const int count = layerCount();
    // Requests made by this step's own callbacks wait for the next step.
    std::vector<std::optional<Request>> requests(static_cast<std::size_t>(count));
    for (int l = 0; l < count; ++l) {
        requests[static_cast<std::size_t>(l)] = std::exchange(layers_[static_cast<std::size_t>(l)].pending, std::nullopt);
    }
    if (!initialized_) {
        initialized_ = true;
        for (auto& layer : layers_) {
            layer.time = 0.0;
            layer.freshEntry = true;
            layer.enteredStep = stepCounter_;
        }
        for (int l = 0; l < count; ++l) {
            const int state = layers_[static_cast<std::size_t>(l)].state;
            if (!Notify(l, state, Callback::Enter, Info(l, state, 0.0))) return;
        }
    }
    for (int l = 0; l < count; ++l) {
        if (!StepLayer(l, step, requests[static_cast<std::size_t>(l)])) return;
    }
}

}  // namespace Engine
