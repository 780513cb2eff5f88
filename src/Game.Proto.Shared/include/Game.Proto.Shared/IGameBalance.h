#pragma once

#include <Game.Proto.Shared/HpAtImpact.h>
#include <Game.Proto.Shared/PerfectionScoreLabel.h>

#include <memory>

namespace Game::Proto::Shared {

class PlayerStats;

// Every number that decides how a run plays out, and the outcome of the current jump that later
// formulas read. All arithmetic is in 32-bit floats.
class IGameBalance {
public:
    virtual ~IGameBalance() = default;

    // The signed quality of a tap `distance` units past the jump mark (negative: before it), in
    // (-1, 1); 0 is perfect. Early taps are forgiven more than late ones.
    virtual float JumpPerfectionFromDistance(float distance) const = 0;

    virtual std::shared_ptr<Shared::PlayerStats> PlayerStats() const = 0;
    virtual void SetPlayerStats(std::shared_ptr<Shared::PlayerStats> stats) = 0;

    // The last jump: its score (a failed jump stores 1), whether it missed, and the peak it reached.
    virtual float PerfectionScore() const = 0;
    virtual void SetPerfectionScore(float score) = 0;
    virtual bool FailedJump() const = 0;
    virtual void SetFailedJump(bool failed) = 0;
    virtual float JumpPeek() const = 0;
    virtual void SetJumpPeek(float peak) = 0;

    // How much of a perfect jump the last one was, in [0, 1].
    virtual float AbsPerfectionScore() const = 0;
    virtual PerfectionScoreLabel GetPerfectionScoreLabel() const = 0;

    // True when the floor of `level` is softer than `totalHp`; equal hardness holds.
    virtual bool CanBreakFloor(int level, float totalHp) const = 0;
    // How violently a floor breaks at vertical speed `speed`.
    virtual int GetFloorBreakingTier(int level, float speed, float acceleration) const = 0;
    // Downward acceleration of the falling character at `speed`.
    virtual float GetCharacterAcceleration(float speed, bool isUsingBooster) const = 0;
    virtual float GetJumpHeight() const = 0;
    virtual HpAtImpact GetHpAtImpact(float speed) const = 0;
    // How hard the character slows back to the maximum speed after releasing the booster at
    // `boosterTurnOffTime` with `speedOnTurnOff`; 0 once the deceleration window is over. The caller
    // subtracts it from the falling acceleration.
    virtual float GetDeceleration(float time, float boosterTurnOffTime, float speedOnTurnOff) const = 0;
};

}  // namespace Game::Proto::Shared
