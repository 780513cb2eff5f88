#include <Engine/Input.h>
#include <Engine/Log.h>
#include <Engine/Mathf.h>
#include <Engine/Physics/BoxCollider.h>
#include <Engine/Runtime.h>
#include <Game.Proto.Shared/TutorialTriggerView.h>
#include <Inject/InjectionBinder.h>

#include <algorithm>
#include <cmath>

namespace Game::Proto::Shared {

namespace {
const std::string kPlayerTag = "Player";
}

void TutorialTriggerView::InjectFrom(Inject::InjectionBinder& binder) {
    View::InjectFrom(binder);
    stepCompleted_ = binder.GetInstance<TutorialStepCompleted>();
}

void TutorialTriggerView::Start() {
    boxCollider_ = GetComponent<Engine::BoxCollider>();
    if (!boxCollider_)
        Engine::Log::Error("TutorialTriggerView " + id + " has no BoxCollider: its step never plays");
    Stored();
}

Brisendo::Utils::PrefsStoredValue<bool>& TutorialTriggerView::Stored() const {
    // Made on first use, so that the tutorial service can ask a step that has not started yet.
    if (!shouldPlayTutorial_) shouldPlayTutorial_.emplace("tutorial_" + id, nullptr, true);
    return *shouldPlayTutorial_;
}

bool TutorialTriggerView::ShouldPlayTutorial() const { return Stored().Value(); }

void TutorialTriggerView::OnTriggerEnter(Engine::Collider& other) {
    if (!other.CompareTag(kPlayerTag) || !ShouldPlayTutorial()) return;
    if (auto* hint = tutorialGO.Get()) hint->SetActive(true);
    // Each of the player's colliders enters on its own: only the first, before this step has slowed
    // anything, sees the pace to come back to.
    if (!isTutorialPlaying_) paceBeforeStep_ = Engine::GetTime().timeScale.value();
    isTutorialPlaying_ = true;
}

void TutorialTriggerView::OnTriggerStay(Engine::Collider& other) {
    if (!other.CompareTag(kPlayerTag) || !ShouldPlayTutorial() || !boxCollider_) return;
    Engine::GetTime().timeScale = TimeScaleAt(other.sceneObject().transform().position());
}

float TutorialTriggerView::TimeScaleAt(Engine::Vector3 position) const {
    if (!boxCollider_) return 1.f;
    const Engine::Bounds volume = boxCollider_->bounds();
    const bool horizontal = direction == TutorialDirection::Horizontal;
    const float size = horizontal ? volume.size().x : volume.size().y;
    if (!(size > 0.f)) return 1.f;  // a flat volume has no inside to cross
    const float along = horizontal ? position.x - volume.center.x : position.y - volume.center.y;
    const float offset = reversed ? -along : along;
    if (!std::isfinite(offset)) return 1.f;
    return std::clamp(offset / size + 0.5f, 0.f, 1.f);
}

void TutorialTriggerView::Update() {
    if (isTutorialPlaying_ && Engine::Runtime::Current().input().GetPointerDown()) Close();
}

void TutorialTriggerView::OnDestroy() {
    // A scene that goes while its step slows time must not leave the next scene slowed.
    if (isTutorialPlaying_) Engine::GetTime().timeScale = paceBeforeStep_;
    isTutorialPlaying_ = false;
}

void TutorialTriggerView::Close() {
    // Normal pace is the one the step found (a pace chosen in the debug panel stays chosen).
    Engine::GetTime().timeScale = paceBeforeStep_;
    Stored().SetValue(false);
    if (auto* hint = tutorialGO.Get()) hint->SetActive(false);
    isTutorialPlaying_ = false;
    stepCompleted_->Dispatch();
}

}  // namespace Game::Proto::Shared
