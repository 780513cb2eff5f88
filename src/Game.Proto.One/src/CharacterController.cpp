/*
 * Drives the character through one run as a state machine on state_. The start signal moves it to
 * WaitForJump, where Update looks for a tap or for the fail line being passed. Jump or FailJump
 * then stores a score, here and in the game balance, and fires an animator trigger. After that the
 * animator states take over: they read the score, move the body and call JumpIsOver, which hands
 * the motion to TheGuy. TheGuy calls FallComplete when it stops, and that ends the run.
 */
#include "SceneLookup.h"

#include <Brisendo.Utils/TextFormat.h>
#include <Engine/Animation/Animator.h>
#include <Engine/Guard.h>
#include <Engine/Log.h>
#include <Engine/Physics/Rigidbody.h>
#include <Engine/Runtime.h>
#include <Game.Proto.One/CharacterController.h>
#include <Game.Proto.One/CharacterParticles.h>
#include <Game.Proto.One/TheGuy.h>
#include <Inject/InjectionBinder.h>

#include <stdexcept>
#include <string>

namespace Game::Proto::One {

using Shared::PerfectionScoreLabel;

namespace {

std::string Format(std::string_view pattern, float value) {
    return Brisendo::Utils::FormatText(pattern, {Brisendo::Utils::ToFormatArgument(value)});
}

// NoLabel breaks out instead of returning, so a value outside the enum also ends up as "Bad".
const char* VerdictOf(PerfectionScoreLabel label) {
    switch (label) {
        case PerfectionScoreLabel::Nice: return "Nice";
        case PerfectionScoreLabel::Perfect: return "Perfect";
        case PerfectionScoreLabel::NoLabel: break;
    }
    return "Bad";
}

}  // namespace

void CharacterController::InjectFrom(Inject::InjectionBinder& binder) {
    View::InjectFrom(binder);
    startGame_ = binder.GetInstance<Shared::StartGame>();
    completeGame_ = binder.GetInstance<Shared::CompleteGame>();
    gotPerfectionScore_ = binder.GetInstance<Shared::GotPerfectionScore>();
    characterJumped_ = binder.GetInstance<Shared::CharacterJumped>();
    playerStats_ = binder.GetInstance<Shared::PlayerStats>();
    gameBalance_ = binder.GetInstance<Shared::IGameBalance>();
    booster_ = binder.GetInstance<Shared::JetpackBooster>();
}

void CharacterController::Awake() {
    View::Awake();
    FindSceneParts();
}

// Fills only the references that are still empty, so Awake and Start can both call it and the
// second call adds what the first could not find.
void CharacterController::FindSceneParts() {
    if (!failPlane_) failPlane_ = FindInOwnScene<Shared::FailPlane>(*this);
    if (!jumpMark_) jumpMark_ = FindInOwnScene<Shared::PerfectJumpMarker>(*this);
    if (!animator_) animator_ = sceneObject().GetComponentInChildren<Engine::Animator>();
    if (!guy_) guy_ = GetComponent<TheGuy>();
}

void CharacterController::Start() {
    // Markers built after the character are there by now.
    FindSceneParts();
    if (!failPlane_ || !jumpMark_)
        throw std::logic_error("CharacterController needs one FailPlane and one PerfectJumpMarker in its scene");
    if (!guy_) throw std::logic_error("CharacterController needs a TheGuy on its object");
    state_ = CharState::Idle;
    onStartGame_ = startGame_->Subscribe([this] { OnStartGame(); });
    booster_->Reset();
}

// The handler captures this, so the subscription must not outlive the view.
void CharacterController::OnDestroy() { onStartGame_.Reset(); }

void CharacterController::OnStartGame() {
    if (auto* anim = animator()) anim->SetTrigger("Run");
    state_ = CharState::WaitForJump;
    // One run per load of the scene.
    onStartGame_.Reset();
}

void CharacterController::FixedUpdate() {
    if (state_ == CharState::Finished) return;
    Engine::SceneObject* kept = keepAtZeroObject.Get();
    // Only a real drift is written back: every write makes the physics re-place the bodies below.
    if (kept != nullptr && kept->transform().localPosition() != Engine::Vector3{0.f})
        kept->transform().SetLocalPosition({0.f, 0.f, 0.f});
}

// Holds the character on the plane z = 0, writing the position only when it has left it. The jump
// check runs in WaitForJump alone, so a jump or a miss is decided once per run.
void CharacterController::Update() {
    Engine::Transform& self = sceneObject().transform();
    Engine::Vector3 position = self.position();
    if (position.z != 0.f) {
        position.z = 0.f;
        self.SetPosition(position);
    }
    if (state_ == CharState::WaitForJump) CheckJump();
}

// Compares positions along x. The distance given to Jump is negative short of the mark and
// positive past it: at x = 8 with the mark at 10 it is -2. Standing exactly on the fail line is
// not yet a miss.
void CharacterController::CheckJump() {
    const float x = sceneObject().transform().position().x;
    const float markX = jumpMark_->sceneObject().transform().position().x;
    if (Engine::Runtime::Current().input().GetPointerDown()) {
        // The first run ever forgives a nervous early tap: it is no jump, and this frame checks nothing else.
        if (markX - x > kFirstRunTapRange && playerStats_->AttemptsCount == 1) return;
        Jump(x - markX);
    }
    // A tap in the very frame of the fail line is taken, then overwritten: the character was past it.
    if (x - failPlane_->sceneObject().transform().position().x > 0.f) FailJump();
}

void CharacterController::Jump(float distance) {
    const float score = gameBalance_->JumpPerfectionFromDistance(distance);
    // JumpToSpringboard reads this score when its state is entered, so it is set before the
    // trigger below is fired.
    jumpPerfectionScore_ = score;
    // The label is asked for without passing a score, so the score goes to the balance first.
    gameBalance_->SetPerfectionScore(score);
    const PerfectionScoreLabel label = gameBalance_->GetPerfectionScoreLabel();

    if (CharacterParticles* effects = particles.Get()) {
        Engine::Guarded("CharacterParticles", "SpawnParticlesFromJumpResult", [effects, label] {
            effects->SpawnParticlesFromJumpResult(label);
            effects->Vibration(label);
        });
    }
    characterJumped_->Dispatch(VerdictOf(label));
    gotPerfectionScore_->Dispatch(label);
    gameBalance_->SetFailedJump(false);

    Engine::Log::Info(Format("Perfection score: {0}", score));
    Engine::Log::Info(Format("Distance: {0}", distance));

    if (auto* anim = animator()) anim->SetTrigger("Jump");
    state_ = CharState::Jumping1;
    booster_->Restore();
}

// A miss stores the score 1, which PerfectJumpTarget maps to the full offset of the far bad
// target. Unlike Jump it sends no jump or score signal and leaves the booster alone.
void CharacterController::FailJump() {
    jumpPerfectionScore_ = 1.f;
    gameBalance_->SetPerfectionScore(1.f);
    gameBalance_->SetFailedJump(true);
    if (auto* anim = animator()) anim->SetTrigger("Fall");
    state_ = CharState::Jumping1;
    if (CharacterParticles* effects = particles.Get())
        Engine::Guarded("CharacterParticles", "SpawnFailedParticles", [effects] { effects->SpawnFailedParticles(); });
}

// Called from the animator states after a jump and from FallState after a miss. StartMoving resets
// the speed, so the fall begins from rest whatever the tweens did before.
void CharacterController::JumpIsOver() {
    TheGuy& guy = Guy();
    guy.SetEnabled(true);
    guy.StartMoving();
    state_ = CharState::JumpedOver;
}

void CharacterController::TurnOnRagdoll() { Guy().TurnOnRagdoll(); }

void CharacterController::FallComplete() {
    Engine::Log::Info("Fall complete");
    completeGame_->Dispatch();
    // Finished also ends the re-centring in FixedUpdate.
    state_ = CharState::Finished;
}

void CharacterController::EnableBooster() { booster_->Enable(); }

float CharacterController::GetJumpHeight() const { return gameBalance_->GetJumpHeight(); }

void CharacterController::RegisterJumpPeek(float peek) { gameBalance_->SetJumpPeek(peek); }

Engine::Animator* CharacterController::animator() const { return animator_.Get(); }

// Start has checked for TheGuy, but the reference can become empty later, so it is checked again
// at each use.
TheGuy& CharacterController::Guy() const {
    TheGuy* guy = guy_.Get();
    if (guy == nullptr) throw std::logic_error("CharacterController has no TheGuy on its object");
    return *guy;
}

}  // namespace Game::Proto::One
