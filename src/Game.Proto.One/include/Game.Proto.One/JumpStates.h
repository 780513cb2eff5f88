#pragma once

// The behaviours on the states of the character's animation graph. Each acts when its state is
// entered; the graph runs "Jump" → springboard jump → launch → flip → jump end, or "Fall" → fall.

#include <Engine/Animation/StateMachineBehaviour.h>

namespace Game::Proto::One {

// Hops from where the tap happened onto the spot on the springboard that the jump's score earns.
class JumpToSpringboard final : public Engine::StateMachineBehaviour {
public:
    static constexpr float kJumpPower = 2.8f;
    // The hop ends a little before the state so that the launch starts from the board.
    static constexpr float kShareOfState = 0.95f;
    void OnStateEnter(Engine::Animator& animator, const Engine::AnimatorStateInfo& stateInfo, int layerIndex) override;
};

// The launch: the springboard wobbles, and after a short crouch the character rises to its peak over
// the building's centre line; the jetpack may fire once the peak is reached.
class JumpOverState final : public Engine::StateMachineBehaviour {
public:
    static constexpr float kCrouch = 0.5f;
    void OnStateEnter(Engine::Animator& animator, const Engine::AnimatorStateInfo& stateInfo, int layerIndex) override;
};

// The flip at the peak: the hint to hold the screen shows after its delay, in real time.
class FlipState final : public Engine::StateMachineBehaviour {
public:
    void OnStateEnter(Engine::Animator& animator, const Engine::AnimatorStateInfo& stateInfo, int layerIndex) override;
};

// The jump end: the falling body takes over.
class JumpOverBehaviour final : public Engine::StateMachineBehaviour {
public:
    void OnStateEnter(Engine::Animator& animator, const Engine::AnimatorStateInfo& stateInfo, int layerIndex) override;
};

// A failed jump: the character stumbles off its line and drops; a second later (real time) it goes
// limp and the falling body takes over, to be stopped by the first floor.
class FallState final : public Engine::StateMachineBehaviour {
public:
    static constexpr float kDrop = 4.f;
    static constexpr float kMoveTime = 1.f;
    static constexpr float kDropTime = 1.1f;
    static constexpr float kLimpAfter = 1.f;
    void OnStateEnter(Engine::Animator& animator, const Engine::AnimatorStateInfo& stateInfo, int layerIndex) override;
};

}  // namespace Game::Proto::One
