/*
 * Builds an animator graph from code: parameters plus layers, whose states are joined by
 * transitions. Mistakes that one call can detect, such as a bad number, a duplicate name or an
 * unknown state, throw at that call. State names become indices as soon as a transition is added,
 * whereas parameter names stay as text inside the conditions. Validate therefore has to run once
 * the graph is complete, since only then can each condition be matched to a parameter. Most
 * builder calls return the object they changed, or the one they added, so that calls can be
 * chained.
 */
#include <Engine/Animation/AnimatorGraph.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Engine {
namespace {

// The check has no upper bound: 2.5 passes, while -0.1, NaN and infinity throw. NaN needs the
// isfinite test because a comparison such as NaN < 0 is false.
void RequireFraction(float value, const char* what) {
    if (!std::isfinite(value) || value < 0.f) {
        throw std::invalid_argument(std::string("Animator transition ") + what + " must be a finite number not below 0");
    }
}

}  // namespace

// Conditions accumulate with each call rather than replacing one another. The parameter name is
// not looked up here, so a misspelt one surfaces only in Validate.
AnimatorTransition& AnimatorTransition::When(std::string parameter) {
    conditions_.push_back(AnimatorCondition{AnimatorConditionMode::If, std::move(parameter)});
    return *this;
}

// The wanted value is folded into the mode: true becomes If, the same condition When adds, and
// false becomes IfNot. Validate refuses IfNot on a trigger, so passing false only suits a bool
// parameter.
AnimatorTransition& AnimatorTransition::WhenBool(std::string parameter, bool value) {
    conditions_.push_back(
        AnimatorCondition{value ? AnimatorConditionMode::If : AnimatorConditionMode::IfNot, std::move(parameter)});
    return *this;
}

// hasExitTime_ is kept apart from the number because 0 is a valid exit time. The flag also lets a
// transition without conditions pass Validate. The check runs first, so a rejected value leaves
// the transition unchanged.
AnimatorTransition& AnimatorTransition::AtExitTime(float normalizedExitTime) {
    RequireFraction(normalizedExitTime, "exit time");
    hasExitTime_ = true;
    exitTime_ = normalizedExitTime;
    return *this;
}

AnimatorTransition& AnimatorTransition::WithDuration(float normalizedDuration) {
    RequireFraction(normalizedDuration, "duration");
    duration_ = normalizedDuration;
    return *this;
}

AnimatorTransition& AnimatorTransition::WithOffset(float normalizedOffset) {
    RequireFraction(normalizedOffset, "offset");
    offset_ = normalizedOffset;
    return *this;
}

AnimatorTransition& AnimatorTransition::CanTransitionToSelf(bool value) {
    canTransitionToSelf_ = value;
    return *this;
}

// Zero is accepted for both length and speed. The messages read name_ rather than name, because
// the parameter has already been moved from when the body runs.
AnimatorState::AnimatorState(std::string name, float length, float speed)
    : name_(std::move(name)), length_(length), speed_(speed) {
    if (!std::isfinite(length) || length < 0.f) {
        throw std::invalid_argument("Animator state \"" + name_ + "\" needs a finite length not below 0");
    }
    if (!std::isfinite(speed) || speed < 0.f) {
        throw std::invalid_argument("Animator state \"" + name_ + "\" needs a finite speed not below 0");
    }
}

AnimatorState& AnimatorState::AddBehaviourFactory(BehaviourFactory factory) {
    if (!factory) throw std::invalid_argument("Animator state \"" + name_ + "\" was given an empty behaviour factory");
    behaviours_.push_back(std::move(factory));
    return *this;
}

// A state takes one clip only; a second call throws. The clip's events are copied into the state's
// own list, where they mix with events added by hand and pass the same checks.
AnimatorState& AnimatorState::SetClip(std::shared_ptr<const AnimationClip> clip) {
    if (!clip) throw std::invalid_argument("Animator state \"" + name_ + "\" was given no clip");
    if (clip_) {
        throw std::logic_error("Animator state \"" + name_ + "\" already plays the clip \"" + clip_->name() + "\"");
    }
    for (const AnimationEvent& e : clip->events()) AddEvent(e);
    clip_ = std::move(clip);
    return *this;
}

// Times are fractions of the state from 0 to 1, both ends included, not seconds. Both checks come
// before the insertion, so a rejected event never enters the list.
AnimatorState& AnimatorState::AddEvent(AnimationEvent animationEvent) {
    if (!std::isfinite(animationEvent.time) || animationEvent.time < 0.f || animationEvent.time > 1.f) {
        throw std::invalid_argument("Animation event \"" + animationEvent.functionName + "\" of state \"" + name_ +
                                    "\" needs a normalised time between 0 and 1");
    }
    if (animationEvent.functionName.empty()) {
        throw std::invalid_argument("An animation event of state \"" + name_ + "\" has no operation name");
    }
    // Keeps events_ sorted by time. upper_bound places a new event after those with an equal time,
    // so ties keep the order they were added in: with 0.2, 0.5 and 0.9 stored, another 0.5 goes in
    // at index 2.
    auto at = std::upper_bound(events_.begin(), events_.end(), animationEvent.time,
                               [](float t, const AnimationEvent& e) { return t < e.time; });
    events_.insert(at, std::move(animationEvent));
    return *this;
}

AnimatorState& AnimatorState::AddEvent(float normalizedTime, std::string functionName) {
    AnimationEvent animationEvent;
    animationEvent.functionName = std::move(functionName);
    animationEvent.time = normalizedTime;
    return AddEvent(std::move(animationEvent));
}

// The duplicate check keeps names unique within the layer, which FindState relies on when it
// returns the first match. New states go at the end, so indices already stored in transitions keep
// their meaning.
AnimatorState& AnimatorLayer::AddState(std::string name, float length, float speed) {
    if (FindState(name) >= 0) {
        throw std::invalid_argument("Animator layer \"" + name_ + "\" already has a state \"" + name + "\"");
    }
    states_.emplace_back(std::move(name), length, speed);
    // While no default has been chosen, the first state takes the role. SetDefaultState can pick
    // another one afterwards.
    if (defaultState_ < 0) defaultState_ = 0;
    return states_.back();
}

// The state's length comes from the clip. It is read before the clip is moved into SetClip, and
// the null check must precede that read.
AnimatorState& AnimatorLayer::AddState(std::string name, std::shared_ptr<const AnimationClip> clip, float speed) {
    if (!clip) {
        throw std::invalid_argument("Animator layer \"" + name_ + "\": the state \"" + name + "\" was given no clip");
    }
    const float length = clip->length();
    return AddState(std::move(name), length, speed).SetClip(std::move(clip));
}

void AnimatorLayer::SetDefaultState(std::string_view name) { defaultState_ = RequireState(name); }

// Both names are resolved before anything is stored, so an unknown one throws and adds no
// transition. The states must therefore be added before the transitions that use them.
AnimatorTransition& AnimatorLayer::AddTransition(std::string_view from, std::string_view to) {
    const int source = RequireState(from);
    const int destination = RequireState(to);
    return transitions_.emplace_back(source, destination);
}

// A source of -1 stands for any state. Code that reads source() must test for a negative value
// before using it as an index, as Validate does.
AnimatorTransition& AnimatorLayer::AddAnyStateTransition(std::string_view to) {
    return anyStateTransitions_.emplace_back(-1, RequireState(to));
}

int AnimatorLayer::FindState(std::string_view name) const {
    for (std::size_t i = 0; i < states_.size(); ++i) {
        if (states_[i].name() == name) return static_cast<int>(i);
    }
    return -1;
}

int AnimatorLayer::RequireState(std::string_view name) const {
    const int index = FindState(name);
    if (index < 0) {
        throw std::invalid_argument("Animator layer \"" + name_ + "\" has no state \"" + std::string(name) + "\"");
    }
    return index;
}

AnimatorGraph& AnimatorGraph::AddTrigger(std::string name) {
    AddParameter(AnimatorParameter{std::move(name), AnimatorParameterType::Trigger, false});
    return *this;
}

AnimatorGraph& AnimatorGraph::AddBool(std::string name, bool defaultValue) {
    AddParameter(AnimatorParameter{std::move(name), AnimatorParameterType::Bool, defaultValue});
    return *this;
}

// Triggers and bools share one list and one set of names, so a trigger and a bool cannot have the
// same name.
void AnimatorGraph::AddParameter(AnimatorParameter parameter) {
    if (parameter.name.empty()) throw std::invalid_argument("Animator graph \"" + name_ + "\": a parameter needs a name");
    if (FindParameter(parameter.name) >= 0) {
        throw std::invalid_argument("Animator graph \"" + name_ + "\" already has a parameter \"" + parameter.name + "\"");
    }
    parameters_.push_back(std::move(parameter));
}

// The layer starts out empty, and Validate rejects the graph if it is still without states by
// then.
AnimatorLayer& AnimatorGraph::AddLayer(std::string name) { return layers_.emplace_back(std::move(name)); }

int AnimatorGraph::FindParameter(std::string_view name) const {
    for (std::size_t i = 0; i < parameters_.size(); ++i) {
        if (parameters_[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

// Throws at the first problem found, so a graph with several mistakes reports them one run at a
// time. Nothing is modified, so it can be called repeatedly.
void AnimatorGraph::Validate() const {
    const std::string where = "Animator graph \"" + name_ + "\"";
    if (layers_.empty()) throw std::invalid_argument(where + " has no layer");
    auto check = [&](const AnimatorLayer& layer, const AnimatorTransition& t) {
        const std::string from = t.source() < 0 ? std::string("any state") : "\"" + layer.state(t.source()).name() + "\"";
        const std::string what = where + ": the transition from " + from + " to \"" +
                                 layer.state(t.destination()).name() + "\"";
        // A transition with neither a condition nor an exit time has nothing that says when to
        // take it.
        if (t.conditions().empty() && !t.hasExitTime()) {
            throw std::invalid_argument(what + " has neither a condition nor an exit time");
        }
        for (const AnimatorCondition& c : t.conditions()) {
            const int index = FindParameter(c.parameter);
            if (index < 0) throw std::invalid_argument(what + " uses the unknown parameter \"" + c.parameter + "\"");
            // A trigger may only be waited for as set. The index is known to be valid here because
            // the unknown parameter case has already thrown.
            if (c.mode == AnimatorConditionMode::IfNot &&
                parameters_[static_cast<std::size_t>(index)].type == AnimatorParameterType::Trigger) {
                throw std::invalid_argument(what + " waits for the trigger \"" + c.parameter + "\" to be unset");
            }
        }
    };
    for (const AnimatorLayer& layer : layers_) {
        if (layer.stateCount() == 0) throw std::invalid_argument(where + ": layer \"" + layer.name() + "\" has no state");
        for (const AnimatorTransition& t : layer.anyStateTransitions()) check(layer, t);
        for (const AnimatorTransition& t : layer.transitions()) check(layer, t);
    }
}

}  // namespace Engine
