#pragma once

#include <Engine/Object.h>

#include <string>
#include <string_view>

namespace Engine {

class Animator;

// What a state behaviour learns about its state.
struct AnimatorStateInfo {
    std::string name;
    // Seconds one pass of the state takes in game time: the state's length divided by its speed
    // (infinite for a state of speed 0).
    float length = 0.f;
    float speed = 1.f;
    // Passes completed plus the fraction of the current one; beyond 1 once a state that does not
    // loop has reached its end.
    float normalizedTime = 0.f;
    bool loop = false;

    bool IsName(std::string_view stateName) const { return name == stateName; }
};

// The blend from the state that was left to the current one.
struct AnimatorTransitionInfo {
    std::string fromState;
    float duration = 0.f;        // seconds
    float normalizedTime = 0.f;  // 0 at the start of the blend, 1 at its end
};

// Code attached to a state of an animator graph. Each animator makes its own instances from the
// graph, so a behaviour may keep per-object state in its members.
//
// OnStateEnter runs when the state becomes the layer's current state, OnStateUpdate once in every
// later frame in which the animator advances while the state is current (not in the frame it was
// entered), OnStateExit when the layer leaves it.
class StateMachineBehaviour : public Object {
public:
    virtual void OnStateEnter(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) {}
    virtual void OnStateUpdate(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) {}
    virtual void OnStateExit(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) {}
};

}  // namespace Engine
