#pragma once

#include <Brisendo.Rewards/IVisualRewarder.h>
#include <Brisendo.Rewards/Reward.h>
#include <Brisendo.Rewards/RewardOptions.h>
#include <Engine/Behaviour.h>
#include <Engine/Math.h>

#include <memory>
#include <vector>

namespace Brisendo::Rewards {

// A place on screen that flying reward items head for (the coin counter, say). Each kind says which
// rewards it accepts; the visual rewarder sends a reward to the first goal that takes it. The goal
// bounces as items land and hands the first landing's options to its completion listeners.
//
// The steps a kind adds (OnInit, OnAnimationStarted, OnPunched) run after the shared ones, which a
// kind therefore cannot skip.
class RewardGoal : public Engine::Behaviour {
public:
    using Completed = IVisualRewarder::Completed;

    // Where the items of the current animation fly to: the goal's world position when it started.
    Engine::Vector3 GoalPosition{0.f};
    // Told when the first item of an animation lands, with that animation's options. Only the
    // listeners of the latest animation are kept.
    std::vector<Completed> OnAnimationCompleted;

    // A hidden goal is used only when no visible one can take the reward.
    virtual bool IsHidden() const { return false; }
    virtual bool CanAccept(const Reward& reward) const;

    // A bounce of the scale (one swing of a tenth over 0.2 s of real time), from scale 1 whatever
    // bounce was playing.
    void Punch();
    // An animation towards this goal begins: caches GoalPosition and drops every earlier listener.
    void OnAnimationStart();
    // Once per goal, when a visual rewarder first finds it.
    void Init();
    // The first item has landed: every listener gets the options (a failing one is logged).
    void FinishAnimation(const std::shared_ptr<RewardOptions>& options);

protected:
    virtual void OnInit() {}
    virtual void OnAnimationStarted() {}
    virtual void OnPunched() {}

private:
    bool initialized_ = false;
};

}  // namespace Brisendo::Rewards
