/*
 * Shows a pair of rings that follow the character while a jump is being judged. A marker sleeps
 * after Start until InitWith opens it with a controller and a target; Update then keeps the rings
 * under or over the character at the marker's height. Subclasses extend SetUp and OnInit.
 */
#include "SceneLookup.h"

#include <Game.Proto/CharacterController.h>
#include <Game.Proto/JumpMarks.h>

namespace Game::Proto {

// Start and InitWith may come in either order; whichever is first does the setup, and the other
// skips it.
void PerfectJumpMarker::EnsureSetUp() {
    if (setUp_) return;
    setUp_ = true;
    SetUp();
}

void PerfectJumpMarker::SetUp() {
    if (!perfectIndicator_) {
        PerfectMark* found = sceneObject().GetComponentInChildren<PerfectMark>(true);
        // A PerfectMark among the children wins, even an inactive one; otherwise the first found
        // in the scene serves.
        perfectIndicator_ = found != nullptr ? found : FindInOwnScene<PerfectMark>(*this);
    }
    Engine::SceneObject* ring = indicator.Get();
    PerfectMark* perfect = perfectIndicator_.Get();
    // Measured before PlaceIndicator first moves the rings, while they still stand as laid out.
    if (ring != nullptr && perfect != nullptr)
        initOffset_ = perfect->sceneObject().transform().position() - ring->transform().position();
    ShowPerfectRing(false);
}

void PerfectJumpMarker::Start() {
    EnsureSetUp();
    // A mark that the controller opened before its first frame stays open.
    if (!initialised_) SetEnabled(false);
}

void PerfectJumpMarker::Update() { PlaceIndicator(); }

void PerfectJumpMarker::InitWith(CharacterController& controller, Engine::Vector3 estimateTarget) {
    // Must precede ShowPerfectRing, since SetUp hides that ring.
    EnsureSetUp();
    ShowPerfectRing(true);
    initialised_ = true;
    SetEnabled(true);
    controller_ = controller;
    target_ = estimateTarget;
    OnInit();
}

// Leaves the perfect ring as it is; RemoveIndicators hides both but keeps the component enabled.
void PerfectJumpMarker::Disable() {
    Show(indicator, false);
    SetEnabled(false);
}

void PerfectJumpMarker::RemoveIndicators() {
    Show(indicator, false);
    ShowPerfectRing(false);
}

void PerfectJumpMarker::PlaceIndicator() {
    const CharacterController* character = controller_.Get();
    if (character == nullptr) return;
    const Engine::Vector3 at = character->sceneObject().transform().position();
    const float height = sceneObject().transform().position().y;
    if (Engine::SceneObject* ring = indicator.Get()) ring->transform().SetPosition({at.x, height, at.z});
    // Only the vertical part of the offset is kept.
    if (PerfectMark* perfect = perfectIndicator_.Get())
        perfect->sceneObject().transform().SetPosition({at.x, height + initOffset_.y, at.z});
}

void PerfectJumpMarker::Show(const Engine::Ref<Engine::SceneObject>& ring, bool shown) {
    if (Engine::SceneObject* object = ring.Get()) object->SetActive(shown);
}

void PerfectJumpMarker::ShowPerfectRing(bool shown) {
    if (PerfectMark* perfect = perfectIndicator_.Get()) perfect->sceneObject().SetActive(shown);
}

}  // namespace Game::Proto
