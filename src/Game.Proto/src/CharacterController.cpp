/*
 * Drives a run from the start signal to the end of the fall. Each frame Update first judges a tap
 * and then asks whether the open jump is missed; both outcomes advance the state, and the number
 * of the state picks the mark, fail object and springboard from lists sorted along the run. The
 * animation states call back in: EnableJump opens the next mark, JumpIsOver hands the character to
 * the falling body, and FallComplete ends the run. The score and the failure flag are shared
 * through the balance, and the jetpack's tank through the booster.
 */
#include "SceneLookup.h"

#include <Brisendo.Utils/TextFormat.h>
#include <Engine/Animation/Animator.h>
#include <Engine/Log.h>
#include <Engine/Runtime.h>
#include <Game.Proto.One/TheGuy.h>
#include <Game.Proto.Shared/TutorialTriggerView.h>
#include <Game.Proto/CharacterController.h>
#include <Game.Proto/FailObjects.h>
#include <Game.Proto/JumpMarks.h>
#include <Game.Proto/PerfectJumpTarget.h>
#include <Inject/InjectionBinder.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Game::Proto {

using Shared::PerfectionScoreLabel;

namespace {

constexpr const char* kFall = "Fall";
constexpr const char* kFallEarly = "FallEarly";

// A jump without a label is still announced, as "Bad". The word "Fail" comes only from Fail.
const char* VerdictOf(PerfectionScoreLabel label) {
    switch (label) {
        case PerfectionScoreLabel::Nice: return "Nice";
        case PerfectionScoreLabel::Perfect: return "Perfect";
        case PerfectionScoreLabel::NoLabel: break;
    }
    return "Bad";
}

// The scene's objects of type T in the order the character meets them: by how far ahead of it they
// stand along the run.
template <class T>
std::vector<Engine::Ref<T>> AheadOf(const Engine::Component& character) {
    std::vector<T*> found = FindAllInOwnScene<T>(character);
    const float x = character.sceneObject().transform().position().x;
    // Taking x from both sides gives the distance ahead: from x = 2, objects at 9 and 5 are 7 and
    // 3 ahead, so the one at 5 comes first. Objects at equal distances keep the order they were
    // found in.
    std::stable_sort(found.begin(), found.end(), [x](const T* a, const T* b) {
        return a->sceneObject().transform().position().x - x < b->sceneObject().transform().position().x - x;
    });
    return {found.begin(), found.end()};
}

// The entry of `list` for a zero-based index, or null when there is none.
template <class T>
T* At(const std::vector<Engine::Ref<T>>& list, int index) {
    if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
    // This too can be null, when the listed object no longer exists.
    return list[static_cast<std::size_t>(index)].Get();
}

// The list lookups below do arithmetic on these numbers, so renumbering CharState would shift
// every mark, fail object and springboard.
int Index(CharacterController::CharState state) { return static_cast<int>(state); }

}  // namespace

CharacterController::CharState CharacterController::Advanced(CharState state) {
    switch (state) {
        case CharState::WaitForFirstJump: return CharState::WaitForSecondJump;
        case CharState::WaitForSecondJump: return CharState::WaitForThirdJump;
        default: return CharState::Jumping1;
    }
}

void CharacterController::InjectFrom(Inject::InjectionBinder& binder) {
    View::InjectFrom(binder);
    startGame_ = binder.GetInstance<Shared::StartGame>();
    completeGame_ = binder.GetInstance<Shared::CompleteGame>();
    gotPerfectionScore_ = binder.GetInstance<Shared::GotPerfectionScore>();
    characterJumped_ = binder.GetInstance<Shared::CharacterJumped>();
    gameBalance_ = binder.GetInstance<Shared::IGameBalance>();
    booster_ = binder.GetInstance<Shared::JetpackBooster>();
    playerStats_ = binder.GetInstance<Shared::PlayerStats>();
    tutorial_ = binder.GetInstance<Shared::ITutorial>();
}

void CharacterController::Awake() {
    View::Awake();
    FindSceneParts();
}

// Runs in both Awake and Start. Each part is looked up only while it is still missing, so the
// second call does not disturb what the first one found.
void CharacterController::FindSceneParts() {
    if (failPlanes_.empty()) failPlanes_ = AheadOf<FailPlane>(*this);
    if (jumpMarks_.empty()) {
        jumpMarks_ = AheadOf<PerfectJumpMarker>(*this);
        // Marks start switched off, and InitWith opens them one at a time.
        for (const auto& mark : jumpMarks_) mark->SetEnabled(false);
    }
    if (jumpTargets_.empty()) jumpTargets_ = AheadOf<PerfectJumpTarget>(*this);
    if (!animator_) animator_ = sceneObject().GetComponentInChildren<Engine::Animator>();
    if (!guy_) guy_ = GetComponent<One::TheGuy>();
}

void CharacterController::Start() {
    // Parts built after the character are there by now.
    FindSceneParts();
    // The three taps use marks 0 to 2. Checking here, before the start signal is subscribed to,
    // lets the later code take the first mark without asking.
    if (jumpMarks_.size() < 3 || jumpTargets_.empty())
        throw std::logic_error("The triple-jump CharacterController needs three PerfectJumpMarkers and a "
                               "PerfectJumpTarget in its scene");
    if (!guy_) throw std::logic_error("The triple-jump CharacterController needs a TheGuy on its object");
    state_ = CharState::Idle;
    onStartGame_ = startGame_->Subscribe([this] { OnStartGame(); });
    // The tank of the last run is not this scene's: the gauge must not show it before the run.
    booster_->Reset();
}

void CharacterController::OnDestroy() { onStartGame_.Reset(); }

void CharacterController::OnStartGame() {
    SetTrigger("Run");
    booster_->Reset();
    state_ = CharState::WaitForFirstJump;
    canJump_ = true;
    // No jump leads to the first mark, so there is no landing spot to pass on.
    jumpMarks_.front()->InitWith(*this, Engine::Vector3{0.f});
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

void CharacterController::Update() {
    Engine::Transform& self = sceneObject().transform();
    Engine::Vector3 position = self.position();
    if (position.z != 0.f) {
        position.z = 0.f;
        self.SetPosition(position);
    }
    // The tap comes before the check for a miss, so a tap in the very frame the character passes
    // its fail object still counts. The state has then moved on, and CheckFail asks the next
    // object.
    CheckJump(Engine::Runtime::Current().input().GetPointerDown());
    CheckFail();
    // The falling body is the played variant's and reports its stop to that variant's controller:
    // this one sees it come to rest.
    if (state_ == CharState::JumpedOver && !Guy().isMoving()) FallComplete();
}

void CharacterController::CheckJump(bool touched) {
    switch (state_) {
        case CharState::WaitForThirdJump:
            // The last tap does not ask the tutorial, and it removes both rings, as no further
            // mark will need them.
            if (canJump_ && touched) {
                Jump();
                RateJump();
                booster_->Restore();
                if (PerfectJumpMarker* mark = CurrentMark()) {
                    mark->Disable();
                    mark->RemoveIndicators();
                }
            }
            break;
        case CharState::WaitForSecondJump:
            TryJump(touched);
            break;
        case CharState::WaitForFirstJump: {
            const float ahead = jumpMarks_.front()->sceneObject().transform().position().x - X();
            // With the mark at 20, a tap at 14 is 6 ahead and fails the jump, while a tap at 15 is
            // exactly 5 ahead and is rated normally.
            if (touched && ahead > kEarlyTapRange) {
                // The very first run forgives a nervous early tap.
                if (playerStats_->AttemptsCount != 1) Fail(kFallEarly);
            } else {
                TryJump(touched);
            }
            break;
        }
        default:
            break;
    }
}

void CharacterController::CheckFail() {
    if (state_ != CharState::WaitForFirstJump && state_ != CharState::WaitForSecondJump) return;
    // A jump that has failed already is not failed again by the next jump's fail object while its
    // fall plays.
    if (jumpFailed_) return;
    // State 1 uses fail object 0 and state 2 uses object 1. Ask it no more than once per frame,
    // because a FailTimer adds the frame's time at every question.
    FailPlane* plane = At(failPlanes_, Index(state_) - 1);
    if (plane != nullptr && plane->HaveFailed(sceneObject().transform().position())) Fail(kFall);
}

void CharacterController::TryJump(bool touched) {
    if (!canJump_ || !touched || !TutorialAllowsJump()) return;
    Jump();
    RateJump();
    if (PerfectJumpMarker* mark = CurrentMark()) mark->Disable();
}

// A tap is held back only when a tutorial is waiting but none is playing, and its next step is at
// most 2 away on either side. With the step at 10, a tap at 8.5 is refused and one at 7 goes
// through.
bool CharacterController::TutorialAllowsJump() const {
    if (!tutorial_->IsAnyTutorialAvailable() || tutorial_->IsAnyTutorialPlaying()) return true;
    const Engine::Ref<Shared::TutorialTriggerView> next = tutorial_->NextTutorial();
    const Shared::TutorialTriggerView* step = next.Get();
    if (step == nullptr) return true;
    return std::fabs(step->sceneObject().transform().position().x - X()) > kTutorialTapRange;
}

// Must run before RateJump, because CurrentMark counts from the state after the jump. The first
// tap moves state 1 to 2, which gives mark 0; without that step the index would be -1 and RateJump
// would throw.
void CharacterController::Jump() {
    SetTrigger("Jump");
    state_ = Advanced(state_);
    canJump_ = false;
    jumpFailed_ = false;
    gameBalance_->SetFailedJump(false);
}

void CharacterController::RateJump() {
    PerfectJumpMarker* mark = CurrentMark();
    if (mark == nullptr) throw std::logic_error("The triple-jump CharacterController has no mark for this jump");
    const float score = EstimatePerfectionScore(*mark);
    jumpPerfectionScore_ = score;
    // The balance has to hold the new score before the label is read back from it.
    gameBalance_->SetPerfectionScore(score);
    Engine::Log::Info(Brisendo::Utils::FormatText("Perfection score: {0}", {Brisendo::Utils::ToFormatArgument(score)}));
    const PerfectionScoreLabel label = gameBalance_->GetPerfectionScoreLabel();
    characterJumped_->Dispatch(VerdictOf(label));
    gotPerfectionScore_->Dispatch(label);
    booster_->Fill();
}

// Stands in for Jump and RateJump when a jump is missed. The score becomes 1, the tank is emptied
// and "Fail" is announced in place of a verdict; GotPerfectionScore is not sent. jumpFailed_ stays
// set until the next Jump clears it.
void CharacterController::Fail(const std::string& reason) {
    jumpPerfectionScore_ = 1.f;
    gameBalance_->SetPerfectionScore(1.f);
    gameBalance_->SetFailedJump(true);
    jumpFailed_ = true;
    canJump_ = false;
    SetTrigger(reason);
    state_ = Advanced(state_);
    booster_->Reset();
    // The state has already advanced, so this is the mark of the missed jump: a failure in state 1
    // closes mark 0.
    if (PerfectJumpMarker* mark = CurrentMark()) {
        mark->Disable();
        mark->RemoveIndicators();
    }
    characterJumped_->Dispatch("Fail");
}

// Reads the balance's flag, which Fail sets and Jump clears, and not this object's jumpFailed_.
bool CharacterController::HaveFailed() const { return gameBalance_->FailedJump(); }

PerfectJumpTarget& CharacterController::JumpTarget() const {
    if (jumpTargets_.empty()) throw std::logic_error("The triple-jump CharacterController has no PerfectJumpTarget");
    const int last = static_cast<int>(jumpTargets_.size()) - 1;
    // States 2, 3 and 4 ask for boards 0, 1 and 2, clamped to the list: with two boards, state 4
    // gets board 1. Before the first jump the result is board 0.
    PerfectJumpTarget* target = At(jumpTargets_, std::clamp(Index(state_) - 2, 0, last));
    if (target == nullptr) throw std::logic_error("The springboard of this jump is gone");
    return *target;
}

// The index here is one beyond CurrentMark: after the first jump, in state 2, mark 1 opens on the
// spot that the score of that jump earned.
void CharacterController::EnableJump() {
    canJump_ = true;
    // After the last jump there is no mark left to open.
    if (PerfectJumpMarker* next = At(jumpMarks_, Index(state_) - 1))
        next->InitWith(*this, JumpTarget().GetTargetByPerfectionScore(jumpPerfectionScore_));
}

void CharacterController::JumpIsOver() {
    One::TheGuy& guy = Guy();
    guy.SetEnabled(true);
    // The body has to be moving before Update next runs, since in JumpedOver a body at rest ends
    // the run.
    guy.StartMoving();
    state_ = CharState::JumpedOver;
}

void CharacterController::FallComplete() {
    // A run ends once, however many falls report it.
    if (state_ == CharState::Finished) return;
    Engine::Log::Info("Fall complete");
    completeGame_->Dispatch();
    state_ = CharState::Finished;
}

void CharacterController::TurnOnRagdoll() { Guy().TurnOnRagdoll(); }

void CharacterController::EnableBooster() { booster_->Enable(); }

float CharacterController::GetJumpHeight() const { return gameBalance_->GetJumpHeight(); }

void CharacterController::RegisterJumpPeek(float peek) { gameBalance_->SetJumpPeek(peek); }

float CharacterController::EstimatePerfectionScore(const PerfectJumpMarker& marker) const {
    // The distance is signed, negative before the mark and positive past it: a character at 14.5
    // with the mark at 15 gives -0.5.
    return gameBalance_->JumpPerfectionFromDistance(X() - marker.sceneObject().transform().position().x);
}

// The mark of the jump just taken, valid once the state has advanced: states 2, 3 and 4 give marks
// 0, 1 and 2. Before the first jump there is none and the result is null.
PerfectJumpMarker* CharacterController::CurrentMark() const { return At(jumpMarks_, Index(state_) - 2); }

void CharacterController::SetTrigger(const std::string& name) {
    // Without an animator the trigger is dropped and the state still moves on.
    if (Engine::Animator* animator = animator_.Get()) animator->SetTrigger(name);
}

One::TheGuy& CharacterController::Guy() const {
    // Start checked this once, but the component may have gone since, so every use checks again.
    One::TheGuy* guy = guy_.Get();
    if (guy == nullptr) throw std::logic_error("The triple-jump CharacterController has no TheGuy on its object");
    return *guy;
}

float CharacterController::X() const { return sceneObject().transform().position().x; }

}  // namespace Game::Proto
