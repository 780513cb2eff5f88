#pragma once

#include <Engine/Animation/AnimationClip.h>
#include <Engine/Animation/AnimationEvent.h>
#include <Engine/Animation/StateMachineBehaviour.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Engine {

class AnimatorGraph;

enum class AnimatorParameterType { Trigger, Bool };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Trigger;
    bool defaultBool = false;
};

// If: the trigger is set, or the bool is true. IfNot: the bool is false (not allowed on triggers).
enum class AnimatorConditionMode { If, IfNot };

struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    std::string parameter;
};

// A move from one state (or from any state) to another. It fires when all its conditions hold and,
// if it has an exit time, when the source state's normalised time reaches that exit time. Triggers
// among its conditions are used up when it fires. `duration` is the length of the blend as a
// fraction of the source state's pass; `offset` the normalised time the destination starts at.
class AnimatorTransition {
public:
    AnimatorTransition(int source, int destination) : source_(source), destination_(destination) {}

    // A trigger that must be set, or a bool that must be true.
    AnimatorTransition& When(std::string parameter);
    AnimatorTransition& WhenBool(std::string parameter, bool value);
    AnimatorTransition& AtExitTime(float normalizedExitTime = 1.f);
    AnimatorTransition& WithDuration(float normalizedDuration);
    AnimatorTransition& WithOffset(float normalizedOffset);
    // Only for transitions from any state: whether the transition may restart the state it leads to.
    AnimatorTransition& CanTransitionToSelf(bool value);

    int source() const { return source_; }  // -1: any state
    int destination() const { return destination_; }
    const std::vector<AnimatorCondition>& conditions() const { return conditions_; }
    bool hasExitTime() const { return hasExitTime_; }
    float exitTime() const { return exitTime_; }
    float duration() const { return duration_; }
    float offset() const { return offset_; }
    bool canTransitionToSelf() const { return canTransitionToSelf_; }

private:
    int source_;
    int destination_;
    std::vector<AnimatorCondition> conditions_;
    bool hasExitTime_ = false;
    float exitTime_ = 1.f;
    float duration_ = 0.f;
    float offset_ = 0.f;
    bool canTransitionToSelf_ = false;
};

// A state: a named pass of `length` seconds played at `speed`, the clip it plays (if any), the
// behaviours attached to it and its timed events. The clip is sampled at the state's normalised time,
// so one pass of the state plays the clip once whatever their lengths.
class AnimatorState {
public:
    using BehaviourFactory = std::function<std::unique_ptr<StateMachineBehaviour>()>;

    AnimatorState(std::string name, float length, float speed);

    const std::string& name() const { return name_; }
    float length() const { return length_; }
    float speed() const { return speed_; }
    bool loop() const { return loop_; }
    AnimatorState& Loop(bool value = true) {
        loop_ = value;
        return *this;
    }

    // Every animator using the graph makes its own instance; configure sets its fields.
    template <class T>
    AnimatorState& AddBehaviour(std::function<void(T&)> configure = {}) {
        static_assert(std::is_base_of_v<StateMachineBehaviour, T>);
        behaviours_.push_back([configure]() -> std::unique_ptr<StateMachineBehaviour> {
            auto behaviour = std::make_unique<T>();
            if (configure) configure(*behaviour);
            return behaviour;
        });
        return *this;
    }
    AnimatorState& AddBehaviourFactory(BehaviourFactory factory);

    // The clip this state plays; its events join the state's own. A state plays one clip: a second
    // one is refused (std::logic_error), as is a null clip (std::invalid_argument).
    AnimatorState& SetClip(std::shared_ptr<const AnimationClip> clip);
    const std::shared_ptr<const AnimationClip>& clip() const { return clip_; }

    // normalizedTime in [0, 1]; events of a state are kept in time order (equal times in the order
    // they were added).
    AnimatorState& AddEvent(AnimationEvent animationEvent);
    AnimatorState& AddEvent(float normalizedTime, std::string functionName);

    const std::vector<BehaviourFactory>& behaviourFactories() const { return behaviours_; }
    const std::vector<AnimationEvent>& events() const { return events_; }

private:
    std::string name_;
    float length_;
    float speed_;
    bool loop_ = false;
    std::vector<BehaviourFactory> behaviours_;
    std::vector<AnimationEvent> events_;
    std::shared_ptr<const AnimationClip> clip_;
};

// One state machine of a graph. The first state added is the default one unless another is chosen.
class AnimatorLayer {
public:
    explicit AnimatorLayer(std::string name) : name_(std::move(name)) {}

    // Names are unique within the layer (std::invalid_argument otherwise); length and speed must be
    // finite and not negative.
    AnimatorState& AddState(std::string name, float length, float speed = 1.f);
    // A state as long as its clip, playing it.
    AnimatorState& AddState(std::string name, std::shared_ptr<const AnimationClip> clip, float speed = 1.f);
    void SetDefaultState(std::string_view name);
    // Both states must exist already.
    AnimatorTransition& AddTransition(std::string_view from, std::string_view to);
    AnimatorTransition& AddAnyStateTransition(std::string_view to);

    const std::string& name() const { return name_; }
    int defaultState() const { return defaultState_; }
    int stateCount() const { return static_cast<int>(states_.size()); }
    const AnimatorState& state(int index) const { return states_.at(static_cast<std::size_t>(index)); }
    AnimatorState& state(int index) { return states_.at(static_cast<std::size_t>(index)); }
    int FindState(std::string_view name) const;  // -1 if absent
    const std::deque<AnimatorTransition>& transitions() const { return transitions_; }
    const std::deque<AnimatorTransition>& anyStateTransitions() const { return anyStateTransitions_; }

private:
    int RequireState(std::string_view name) const;

    std::string name_;
    std::deque<AnimatorState> states_;  // a deque: references handed out stay valid as states are added
    std::deque<AnimatorTransition> transitions_;
    std::deque<AnimatorTransition> anyStateTransitions_;
    int defaultState_ = -1;
};

// Content: the parameters and layers of an animation graph, built in code and shared by every
// animator that uses it. Build it completely before handing it to an animator.
//
//   auto graph = std::make_shared<AnimatorGraph>("Character");
//   graph->AddTrigger("Jump");
//   auto& base = graph->AddLayer("Base");
//   base.AddState("Run", 0.8f).Loop();
//   base.AddState("Jump", 0.5f).AddBehaviour<JumpToSpringboard>();
//   base.AddTransition("Run", "Jump").When("Jump").WithDuration(0.1f);
class AnimatorGraph {
public:
    explicit AnimatorGraph(std::string name) : name_(std::move(name)) {}
    AnimatorGraph(const AnimatorGraph&) = delete;
    AnimatorGraph& operator=(const AnimatorGraph&) = delete;

    const std::string& name() const { return name_; }

    AnimatorGraph& AddTrigger(std::string name);
    AnimatorGraph& AddBool(std::string name, bool defaultValue = false);
    AnimatorLayer& AddLayer(std::string name);

    const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
    int FindParameter(std::string_view name) const;  // -1 if absent
    int layerCount() const { return static_cast<int>(layers_.size()); }
    const AnimatorLayer& layer(int index) const { return layers_.at(static_cast<std::size_t>(index)); }
    AnimatorLayer& layer(int index) { return layers_.at(static_cast<std::size_t>(index)); }

    // Checks that the graph can run: at least one layer, every layer with a state, every condition
    // naming a parameter of a fitting type, every transition with a condition or an exit time.
    // Throws std::invalid_argument naming the first problem.
    void Validate() const;

private:
    void AddParameter(AnimatorParameter parameter);

    std::string name_;
    std::vector<AnimatorParameter> parameters_;
    std::deque<AnimatorLayer> layers_;
};

}  // namespace Engine
