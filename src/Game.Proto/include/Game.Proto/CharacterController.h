#pragma once

#include <Engine/Math.h>
#include <Engine/Object.h>
#include <Engine/SceneObject.h>
#include <Game.Proto.Shared/GameSignals.h>
#include <Game.Proto.Shared/IGameBalance.h>
#include <Game.Proto.Shared/ITutorial.h>
#include <Game.Proto.Shared/JetpackBooster.h>
#include <Game.Proto.Shared/PlayerStats.h>
#include <Inject/Subscription.h>
#include <Inject/View.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
class Animator;
}
namespace Game::Proto::One {
class TheGuy;
}

namespace Game::Proto {

class FailPlane;
class PerfectJumpMarker;
class PerfectJumpTarget;

// The state machine of one run of the triple-jump variant, on the character's object. StartGame sets
// the character running towards the first mark; each of the three taps is rated against its mark and
// adds to the jetpack's tank; the states of the character's animation graph carry it from springboard
// to springboard and, after the third tap, over the building, where the falling body (One::TheGuy)
// takes over. A jump that is missed (past its fail object, or tapped far too early) still moves the
// run on to the next state; its fall animation ends the run.
class CharacterController final : public Inject::View {
public:
    enum class CharState : std::int32_t {
        Idle = 0,
        WaitForFirstJump = 1,
        WaitForSecondJump = 2,
        WaitForThirdJump = 3,
        Jumping1 = 4,
        JumpedOver = 5,
        Finished = 6,
    };
    // 1 becomes 2, 2 becomes 3, anything else becomes Jumping1.
    static CharState Advanced(CharState state);

    // A tap while the first mark is further ahead than this is an early tap.
    static constexpr float kEarlyTapRange = 5.f;
    // A tap this close (horizontally) to a tutorial step that has not started yet is left to the step.
    static constexpr float kTutorialTapRange = 2.f;

    // Set in the scene: the child that animation must not carry away from the character's origin
    // while the run is under way.
    Engine::Ref<Engine::SceneObject> keepAtZeroObject;

    // Injected: StartGame, CompleteGame, GotPerfectionScore, CharacterJumped, IGameBalance,
    // JetpackBooster, PlayerStats, ITutorial.
    void InjectFrom(Inject::InjectionBinder& binder) override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDestroy() override;

    CharState state() const { return state_; }
    bool canJump() const { return canJump_; }
    float JumpPerfectionScore() const { return jumpPerfectionScore_; }
    bool HaveFailed() const;
    // In the order the character meets them.
    const std::vector<Engine::Ref<FailPlane>>& failPlanes() const { return failPlanes_; }
    const std::vector<Engine::Ref<PerfectJumpMarker>>& jumpMarks() const { return jumpMarks_; }
    const std::vector<Engine::Ref<PerfectJumpTarget>>& jumpTargets() const { return jumpTargets_; }

    // Called by the state handlers.
    // The springboard of the jump under way; the last one serves every jump beyond the targets.
    PerfectJumpTarget& JumpTarget() const;
    // The jump under way has left the ground: the next tap may come, rated at the next mark, which
    // rides on the spot this jump lands on.
    void EnableJump();
    void JumpIsOver();
    void FallComplete();
    void TurnOnRagdoll();
    void EnableBooster();
    float GetJumpHeight() const;
    void RegisterJumpPeek(float peek);
    // The jump under way is missed: `reason` is the animation trigger of the fall.
    void Fail(const std::string& reason);
    // The score a tap would get now at `marker`.
    float EstimatePerfectionScore(const PerfectJumpMarker& marker) const;

private:
    void FindSceneParts();
    void OnStartGame();
    void CheckJump(bool touched);
    void CheckFail();
    void TryJump(bool touched);
    bool TutorialAllowsJump() const;
    void Jump();
    void RateJump();
    PerfectJumpMarker* CurrentMark() const;
    void SetTrigger(const std::string& name);
    One::TheGuy& Guy() const;
    float X() const;

    std::shared_ptr<Shared::StartGame> startGame_;
    std::shared_ptr<Shared::CompleteGame> completeGame_;
    std::shared_ptr<Shared::GotPerfectionScore> gotPerfectionScore_;
    std::shared_ptr<Shared::CharacterJumped> characterJumped_;
    std::shared_ptr<Shared::IGameBalance> gameBalance_;
    std::shared_ptr<Shared::JetpackBooster> booster_;
    std::shared_ptr<Shared::PlayerStats> playerStats_;
    std::shared_ptr<Shared::ITutorial> tutorial_;
    Inject::Subscription onStartGame_;

    std::vector<Engine::Ref<FailPlane>> failPlanes_;
    std::vector<Engine::Ref<PerfectJumpMarker>> jumpMarks_;
    std::vector<Engine::Ref<PerfectJumpTarget>> jumpTargets_;
    Engine::Ref<Engine::Animator> animator_;
    Engine::Ref<One::TheGuy> guy_;

    CharState state_ = CharState::Idle;
    bool canJump_ = false;
    // The jump under way has failed (the balance's flag outlives the run, so it cannot tell).
    bool jumpFailed_ = false;
    float jumpPerfectionScore_ = 0.f;
};

}  // namespace Game::Proto
