#pragma once

// The handlers on the states of the character's animation graph in the triple-jump variant. Each acts
// when its state is entered (the interrupted jump also on every later frame of its state). The graph
// runs "Run" → (tap) a jump to the first springboard → (tap during it) a jump to the next → ... → the
// jump over the building → its end; the fail triggers "Fall" and "FallEarly" lead to the fall states.

#include <Brisendo.Sounds/RandomPitchSound.h>
#include <Engine/Animation/StateMachineBehaviour.h>
#include <Engine/Object.h>

#include <string>
#include <vector>

namespace Game::Proto {

class CharacterController;

// The springboard of the jump under way wobbles as the character takes off towards it.
class JumpPrepare final : public Engine::StateMachineBehaviour {
public:
    void OnStateEnter(Engine::Animator& animator, const Engine::AnimatorStateInfo& stateInfo, int layerIndex) override;
};

// A hop onto the spot of the current springboard that the jump's score earns; it lands at 80 % of the
// state, and the next tap may come from the moment it leaves the ground.
class JumpToTarget : public Engine::StateMachineBehaviour {
public:
    static constexpr float kJumpPower = 2.8f;
    static constexpr float kShareOfState = 0.8f;

    Brisendo::Sounds::RandomSound jump;  // set in the scene

    void OnStateEnter(Engine::Animator& animator, const Engine::AnimatorStateInfo& stateInfo, int layerIndex) override;
};

// A hop that the next tap cuts short: the tap is rated when it comes, and the next state follows as
// soon as the hop has landed (at once when it has already).
class JumpToTargetInterrupted final : public JumpToTarget {
public:
    static constexpr float kTransition = 0.25f;  // normalised

    std::string nextStateName;  // set in the scene
    bool isJumping = false;
    Engine::Ref<CharacterController> controller;

    void OnStateEnter(Engine::Animator& animator, const Engine::AnimatorStateInfo& stateInfo, int layerIndex) override;
    void OnStateUpdate(Engine::Animator& animator, const Engine::AnimatorStateInfo& stateInfo, int layerIndex) override;

    // Seconds (real time) from a tap at the state's normalised time to the landing; 0 once landed.
    static float WaitBeforeNext(float normalizedTime, float length);
};

// The last jump: from the springboard up to the peak over the building; the falling body takes over
// `timeInAir` seconds after the state's end, with the jetpack ready.
class JumpOverState final : public Engine::StateMachineBehaviour {
public:
    static constexpr float kTakeOff = 0.05f;

    float timeInAir = 0.f;  // set in the scene

    void OnStateEnter(Engine::Animator& animator, const Engine::AnimatorStateInfo& stateInfo, int layerIndex) override;
};

// The end of the last jump.
class JumpOverBehaviour final : public Engine::StateMachineBehaviour {
public:
    std::vector<Brisendo::Sounds::RandomSound> springBoard;  // set in the scene; one plays, at random

    void OnStateEnter(Engine::Animator& animator, const Engine::AnimatorStateInfo& stateInfo, int layerIndex) override;
};

// What the three falls share: how much of the state the move leaves out, the wait before the run ends
// (or the body goes limp) and the cry.
class FallStateBase : public Engine::StateMachineBehaviour {
public:
    static constexpr float kSettleTime = 1.f;  // seconds, real time

    float tweenDelay = 0.5f;
    Brisendo::Sounds::RandomSound ouch;  // set in the scene

protected:
    float MoveTime(float length) const;
    void Ouch(CharacterController& character) const;
};

// A missed jump: the character drops to its springboard's fail spot, and the run ends.
class FailState final : public FallStateBase {
public:
    void OnStateEnter(Engine::Animator& animator, const Engine::AnimatorStateInfo& stateInfo, int layerIndex) override;
};

// A tap far too early: the character stumbles forward and down to the fail height, and the run ends.
class FallEarlyState final : public FallStateBase {
public:
    static constexpr float kStumble = 7.f;
    void OnStateEnter(Engine::Animator& animator, const Engine::AnimatorStateInfo& stateInfo, int layerIndex) override;
};

// The last jump never came: the jump is failed, the character tumbles towards the building, goes limp
// and falls as a limp body, stopped by the first floor.
class FallState final : public FallStateBase {
public:
    static constexpr float kDrop = 4.f;
    static constexpr float kMoveTime = 1.f;
    static constexpr float kDropTime = 1.1f;
    void OnStateEnter(Engine::Animator& animator, const Engine::AnimatorStateInfo& stateInfo, int layerIndex) override;
};

}  // namespace Game::Proto
