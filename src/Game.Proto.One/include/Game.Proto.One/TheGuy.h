#pragma once

#include <Engine/Behaviour.h>
#include <Engine/Math.h>
#include <Engine/Object.h>
#include <Engine/Physics/Physics.h>
#include <Game.Proto.Shared/GameSignals.h>
#include <Game.Proto.Shared/IGameBalance.h>
#include <Game.Proto.Shared/JetpackBooster.h>
#include <Inject/View.h>

#include <memory>
#include <vector>

namespace Engine {
class Animator;
}
namespace Game::Proto::Shared {
class Floor;
}

namespace Game::Proto::One {

class CharacterController;
class TheGuyParticles;

// The falling character. Once the jump is over it accelerates downwards (harder while the player
// holds the screen and the jetpack has fuel, back down to the maximum speed after a release), and
// every frame sweeps one sphere along its travel: each intact floor it reaches is broken while its
// hit points (taken once, at the first contact) beat the floor's hardness; the first floor that holds
// stops it and ends the run. Breaking floors does not slow it.
class TheGuy final : public Inject::View {
public:
    static constexpr float kCastRadius = 0.5f;

    // Set in the scene: the layers the floor check sees; the character's own colliders sit on a layer
    // left out of it.
    Engine::Physics::LayerMask floorLayers = Engine::Physics::AllLayers;
    // Set in the scene: the streaks and the jetpack blast around the character (optional).
    Engine::Ref<TheGuyParticles> particles;

    // Injected: IGameBalance, JetpackBooster, StartingUsingBooster.
    void InjectFrom(Inject::InjectionBinder& binder) override;
    void Awake() override;
    void Update() override;

    void StartMoving();
    // The same, for animation events.
    void StartFalling() { StartMoving(); }
    // Every body under the character is left to the physics and the animation stops.
    void TurnOnRagdoll();
    // The character holds on the floor it reached: the run is complete.
    void Stop();

    bool isMoving() const { return isMoving_; }
    bool isUsingBooster() const { return isUsingBooster_; }
    Engine::Vector3 speed() const { return speed_; }
    Engine::Vector3 acceleration() const { return acceleration_; }
    const Shared::HpAtImpact& hitPoints() const { return hp_; }

private:
    void Accelerate();
    void CheckFloors(float deltaTime);
    void TryBreak(Shared::Floor& floor);
    CharacterController* Controller() const;

    std::shared_ptr<Shared::IGameBalance> gameBalance_;
    std::shared_ptr<Shared::JetpackBooster> booster_;
    std::shared_ptr<Shared::StartingUsingBooster> startingUsingBooster_;
    Engine::Ref<Engine::Animator> animator_;
    Engine::Ref<CharacterController> controller_;

    Engine::Vector3 speed_{0.f};
    Engine::Vector3 acceleration_{0.f};
    bool isMoving_ = false;
    bool isUsingBooster_ = false;
    float boosterTurnOffTime_ = 0.f;
    float boosterTurnOffSpeed_ = 0.f;
    bool hasntBrokenAnyFloorYet_ = true;
    Shared::HpAtImpact hp_;
    // Kept from frame to frame so that the cast allocates nothing once grown.
    std::vector<Engine::Physics::RaycastHit> hits_;
};

}  // namespace Game::Proto::One
