#pragma once

#include <Engine/Object.h>
#include <Engine/SceneObject.h>
#include <Game.Proto.Shared/GameSignals.h>
#include <Game.Proto.Shared/IGameBalance.h>
#include <Game.Proto.Shared/JetpackBooster.h>
#include <Game.Proto.Shared/PlayerStats.h>
#include <Game.Proto.Shared/SceneMarkers.h>
#include <Inject/Subscription.h>
#include <Inject/View.h>

#include <cstdint>
#include <memory>

namespace Engine {
class Animator;
}

namespace Game::Proto::One {

class CharacterParticles;
class TheGuy;

// The state machine of one run on the character's object. StartGame sets it running; a tap rates
// the jump against the jump mark (or, passing the fail line untapped, the jump fails); the states of
// the character's animation graph then carry it to the springboard, up to its peak and hand it to the
// falling body (TheGuy), whose stop finishes the run with CompleteGame.
class CharacterController final : public Inject::View {
public:
    enum class CharState : std::int32_t { Idle = 0, WaitForJump = 1, Jumping1 = 2, JumpedOver = 3, Finished = 4 };

    // On the first run of an installation a tap further than this before the mark is not a jump.
    static constexpr float kFirstRunTapRange = 2.8f;

    // Set in the scene: the child that animation must not carry away from the character's origin
    // while the run is under way.
    Engine::Ref<Engine::SceneObject> keepAtZeroObject;
    // Set in the scene: the verdict bursts and vibrations of the jump (optional).
    Engine::Ref<CharacterParticles> particles;

    // Injected: StartGame, CompleteGame, GotPerfectionScore, CharacterJumped, PlayerStats,
    // IGameBalance, JetpackBooster.
    void InjectFrom(Inject::InjectionBinder& binder) override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDestroy() override;

    CharState state() const { return state_; }
    // The signed quality of the jump (1 for a failed one), read by the springboard jump.
    float JumpPerfectionScore() const { return jumpPerfectionScore_; }

    // Called by the animation states and the falling body.
    void JumpIsOver();
    void TurnOnRagdoll();
    void FallComplete();
    void EnableBooster();
    float GetJumpHeight() const;
    void RegisterJumpPeek(float peek);

private:
    void FindSceneParts();
    void OnStartGame();
    void CheckJump();
    void Jump(float distance);
    void FailJump();
    Engine::Animator* animator() const;
    TheGuy& Guy() const;

    std::shared_ptr<Shared::StartGame> startGame_;
    std::shared_ptr<Shared::CompleteGame> completeGame_;
    std::shared_ptr<Shared::GotPerfectionScore> gotPerfectionScore_;
    std::shared_ptr<Shared::CharacterJumped> characterJumped_;
    std::shared_ptr<Shared::PlayerStats> playerStats_;
    std::shared_ptr<Shared::IGameBalance> gameBalance_;
    std::shared_ptr<Shared::JetpackBooster> booster_;
    Inject::Subscription onStartGame_;

    Engine::Ref<Shared::FailPlane> failPlane_;
    Engine::Ref<Shared::PerfectJumpMarker> jumpMark_;
    Engine::Ref<Engine::Animator> animator_;
    Engine::Ref<TheGuy> guy_;

    CharState state_ = CharState::Idle;
    float jumpPerfectionScore_ = 0.f;
};

}  // namespace Game::Proto::One
