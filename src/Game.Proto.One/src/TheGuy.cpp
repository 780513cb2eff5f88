/*
 * Moves the character down through the floors until one of them holds. Once StartMoving has been
 * called, Update works out the acceleration from the booster and the balance, moves the body and
 * then looks ahead for floors. Hit points are set from the speed at the first impact and spent
 * floor by floor. The floor that holds leads to Stop, which reports to CharacterController and
 * lets the body go limp.
 */
#include <Brisendo.Utils/TextFormat.h>
#include <Engine/Animation/Animator.h>
#include <Engine/Log.h>
#include <Engine/Physics/Collider.h>
#include <Engine/Physics/Rigidbody.h>
#include <Engine/Runtime.h>
#include <Game.Proto.One/CharacterController.h>
#include <Game.Proto.One/TheGuy.h>
#include <Game.Proto.One/TheGuyParticles.h>
#include <Engine/Guard.h>
#include <Game.Proto.Shared/Floor.h>
#include <Inject/InjectionBinder.h>

#include <cmath>
#include <sstream>
#include <stdexcept>

namespace Game::Proto::One {

namespace {

constexpr Engine::Vector3 kDown{0.f, -1.f, 0.f};
// Below this the acceleration counts as gone (the maximum speed is reached).
constexpr float kNoAcceleration = 0.001f;

std::string HpLine(const Shared::HpAtImpact& hp) {
    std::ostringstream four;
    four << '(' << hp.Character << ", " << hp.Helmet << ", " << hp.Speed << ", " << hp.Total << ')';
    return Brisendo::Utils::FormatText("Hps: {0}", {four.str()});
}

}  // namespace

void TheGuy::InjectFrom(Inject::InjectionBinder& binder) {
    View::InjectFrom(binder);
    gameBalance_ = binder.GetInstance<Shared::IGameBalance>();
    booster_ = binder.GetInstance<Shared::JetpackBooster>();
    startingUsingBooster_ = binder.GetInstance<Shared::StartingUsingBooster>();
}

void TheGuy::Awake() {
    View::Awake();
    animator_ = sceneObject().GetComponentInChildren<Engine::Animator>();
    controller_ = GetComponent<CharacterController>();
    hits_.reserve(8);
}

void TheGuy::StartMoving() {
    speed_ = Engine::Vector3{0.f};
    isMoving_ = true;
}

void TheGuy::Update() {
    if (!isMoving_) return;
    const float deltaTime = Engine::Runtime::Current().time().deltaTime;
    booster_->Update();
    Accelerate();
    // Speed is positive downwards, so it is subtracted from the position. The new speed is used at
    // once: 10 with an acceleration of 2 over 0.5 s becomes 11, and the body drops 5.5.
    speed_ += acceleration_ * deltaTime;
    Engine::Transform& self = sceneObject().transform();
    self.SetPosition(self.position() - speed_ * deltaTime);
    CheckFloors(deltaTime);
    if (TheGuyParticles* effects = particles.Get()) {
        const float magnitude = glm::length(speed_);
        Engine::Guarded("TheGuyParticles", "EnableDisableSpeedParticles",
                        [effects, magnitude] { effects->EnableDisableSpeedParticles(magnitude); });
    }
}

// The booster hears every frame whether it is used, and it may refuse although the pointer is
// held. Comparing with the previous frame finds the edges: the start of a boost sends the signal
// and the effect, its end records the time and speed from which the character later slows down.
void TheGuy::Accelerate() {
    const bool was = isUsingBooster_;
    if (Engine::Runtime::Current().input().GetPointer()) {
        isUsingBooster_ = booster_->TryUseOnThisFrame();
    } else {
        booster_->DontUseOnThisFrame();
        isUsingBooster_ = false;
    }
    if (Engine::Animator* animator = animator_.Get()) animator->SetBool("Acceleration", isUsingBooster_);

    const float speed = std::fabs(speed_.y);
    if (isUsingBooster_ && !was) {
        if (TheGuyParticles* effects = particles.Get())
            Engine::Guarded("TheGuyParticles", "SpawnBoostFxAndSound", [effects] { effects->SpawnBoostFxAndSound(); });
        startingUsingBooster_->Dispatch(sceneObject().transform().position(), booster_->AmountLeft());
    } else if (!isUsingBooster_ && was) {
        boosterTurnOffTime_ = Engine::Runtime::Current().time().time;
        boosterTurnOffSpeed_ = speed;
    }

    acceleration_ = {0.f, gameBalance_->GetCharacterAcceleration(speed, isUsingBooster_), 0.f};
    // Takes effect when the balance gives practically no acceleration and a boost has ended at
    // some speed; the fall then slows from that speed.
    if (std::fabs(acceleration_.y) < kNoAcceleration && boosterTurnOffSpeed_ != 0.f) {
        const float g = gameBalance_->GetDeceleration(Engine::Runtime::Current().time().time, boosterTurnOffTime_,
                                                      boosterTurnOffSpeed_);
        // Negative, because a positive value speeds up the fall.
        acceleration_ = {0.f, -g, 0.f};
    }
    if (!std::isfinite(acceleration_.y)) {
        // A zero deceleration time (a broken configuration) would carry infinities into the position.
        Engine::Log::Error("TheGuy: the balance gave a non-finite acceleration; the character keeps its speed");
        acceleration_ = Engine::Vector3{0.f};
    }
}

// Runs after the move and casts as far as the next frame would go at this speed: 20 over 0.02 s
// looks 0.4 ahead.
void TheGuy::CheckFloors(float deltaTime) {
    Engine::Physics::SphereCastNonAlloc(sceneObject().transform().position(), kCastRadius, kDown, hits_,
                                        speed_.y * deltaTime, floorLayers,
                                        Engine::Physics::QueryTriggerInteraction::Ignore);
    // Every hit counts, also those after the one that stopped the character.
    for (const Engine::Physics::RaycastHit& hit : hits_) {
        Engine::Collider* collider = hit.collider.Get();
        if (collider == nullptr) continue;
        Shared::Floor* floor = collider->GetComponent<Shared::Floor>();
        // A broken floor that still has its collider must not cost hit points again.
        if (floor == nullptr || floor->IsBroken()) continue;
        TryBreak(*floor);
    }
}

void TheGuy::TryBreak(Shared::Floor& floor) {
    // Only the first floor sets the hit points; later ones draw on what is left, however fast the
    // character has become.
    if (hasntBrokenAnyFloorYet_) {
        hp_ = gameBalance_->GetHpAtImpact(speed_.y);
        hasntBrokenAnyFloorYet_ = false;
    }
    // The floor is judged by the total before its own cost is taken off. With a total of 70, a
    // Character part of 50 and a hardness of 25, 45 remain, which is below 50 and logs the broken
    // helmet.
    if (floor.CanBeBroken() && gameBalance_->CanBreakFloor(floor.level, hp_.Total)) {
        const int tier = gameBalance_->GetFloorBreakingTier(floor.level, speed_.y, acceleration_.y);
        hp_.Total -= floor.Hardness();
        if (hp_.Total <= hp_.Character) Engine::Log::Warning("Helmet broken");
        floor.Break(sceneObject().transform().position(), tier);
    } else {
        Stop();
    }
    Engine::Log::Info(HpLine(hp_));
}

void TheGuy::Stop() {
    // One sweep can meet two floors that hold; without this check the end of the run would be
    // reported twice.
    if (!isMoving_) return;
    speed_ = Engine::Vector3{0.f};
    acceleration_ = Engine::Vector3{0.f};
    isMoving_ = false;
    if (CharacterController* controller = Controller()) controller->FallComplete();
    TurnOnRagdoll();
}

// Hands the body parts to physics and switches the animator off so that it no longer poses them.
// It can run twice in one run, from FallState and again from Stop, and the second call sets the
// same values.
void TheGuy::TurnOnRagdoll() {
    for (Engine::Rigidbody* body : sceneObject().GetComponentsInChildren<Engine::Rigidbody>()) {
        body->SetIsKinematic(false);
        body->WakeUp();
    }
    // The body may go limp before it ever moved (a missed jump), so before its own Awake.
    if (!animator_) animator_ = sceneObject().GetComponentInChildren<Engine::Animator>();
    if (Engine::Animator* animator = animator_.Get()) animator->SetEnabled(false);
}

// Looks the controller up on the object while controller_ has not been filled by Awake.
CharacterController* TheGuy::Controller() const {
    return controller_ ? controller_.Get() : GetComponent<CharacterController>();
}

}  // namespace Game::Proto::One
