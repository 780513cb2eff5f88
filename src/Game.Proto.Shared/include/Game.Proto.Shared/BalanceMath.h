/*
 * Declares the implementation of IGameBalance that brings the configuration, the floor hardness
 * and the player's levels together with the state of the current jump. The services come through
 * the constructor or InjectFrom and must be in place before a formula uses them. Callers record
 * the jump's score, failure and peak through the setters, and these values stay until they are set
 * again.
 */
#pragma once

#include <Game.Proto.Shared/IConstProvider.h>
#include <Game.Proto.Shared/IFloorHardnessProvider.h>
#include <Game.Proto.Shared/IGameBalance.h>
#include <Game.Proto.Shared/PlayerStats.h>
#include <Game.Proto.Shared/ProtoConfig.h>

#include <Game.Flow/GameSceneConfig.h>
#include <Inject/Injectable.h>

#include <memory>

namespace Game::Proto::Shared {

// The balance formulas over the player's levels, the tunable constants and the floor hardness.
// Constants, levels and switches are read at every call, never cached.
class BalanceMath final : public IGameBalance, public Inject::IInjectable {
public:
    // Leaves all five service pointers null, for use with InjectFrom.
    BalanceMath() = default;
    BalanceMath(std::shared_ptr<const IFloorHardnessProvider> floorHardnessProvider, std::shared_ptr<const IConstProvider> constants,
                std::shared_ptr<Shared::PlayerStats> playerStats, std::shared_ptr<const Flow::GameSceneConfig> gameSceneConfig,
                std::shared_ptr<const ProtoConfig> protoConfig);

    // Injected: IFloorHardnessProvider, IConstProvider, PlayerStats, GameSceneConfig, ProtoConfig.
    void InjectFrom(Inject::InjectionBinder& binder) override;

    float JumpPerfectionFromDistance(float distance) const override;

    // Inside the class this method's name hides the type of the same name, which is why the type
    // is written Shared::PlayerStats. The caller gets the same mutable object that the formulas
    // read, so a level changed through it counts from the next call.
    std::shared_ptr<Shared::PlayerStats> PlayerStats() const override { return playerStats_; }
    void SetPlayerStats(std::shared_ptr<Shared::PlayerStats> stats) override { playerStats_ = std::move(stats); }

    float PerfectionScore() const override { return perfectionScore_; }
    // The score is stored as given, with no clamping or sign change; AbsPerfectionScore is the
    // separate reading.
    void SetPerfectionScore(float score) override { perfectionScore_ = score; }
    bool FailedJump() const override { return failedJump_; }
    void SetFailedJump(bool failed) override { failedJump_ = failed; }
    float JumpPeek() const override { return jumpPeek_; }
    void SetJumpPeek(float peak) override { jumpPeek_ = peak; }

    float AbsPerfectionScore() const override;
    PerfectionScoreLabel GetPerfectionScoreLabel() const override;

    bool CanBreakFloor(int level, float totalHp) const override;
    int GetFloorBreakingTier(int level, float speed, float acceleration) const override;
    float GetCharacterAcceleration(float speed, bool isUsingBooster) const override;
    float GetJumpHeight() const override;
    HpAtImpact GetHpAtImpact(float speed) const override;
    float GetDeceleration(float time, float boosterTurnOffTime, float speedOnTurnOff) const override;

private:
    bool UseTripleJump() const;
    bool AlwaysPerfect() const;
    const IConstProvider& Constants() const;
    const Shared::PlayerStats& Stats() const;

    // The services are shared with their other users. The pointers to const keep the formulas from
    // changing the configuration or the hardness; the player's stats alone are held as mutable,
    // because PlayerStats hands them out.
    std::shared_ptr<const IFloorHardnessProvider> floorHardnessProvider_;
    std::shared_ptr<const IConstProvider> constants_;
    std::shared_ptr<Shared::PlayerStats> playerStats_;
    std::shared_ptr<const Flow::GameSceneConfig> gameSceneConfig_;
    std::shared_ptr<const ProtoConfig> protoConfig_;

    float perfectionScore_ = 0.f;
    bool failedJump_ = false;
    float jumpPeek_ = 0.f;
};

}  // namespace Game::Proto::Shared
