/*
 * Adds a scaling ring to the base marker. SetUp records the ring's original scale, OnInit restarts
 * it from zero at each opening, and Update multiplies three things: that original scale, a scale
 * derived from the estimated score, and a growth share.
 */
#include <Engine/Runtime.h>
#include <Game.Proto/CharacterController.h>
#include <Game.Proto/JumpMarks.h>

#include <algorithm>
#include <cmath>

namespace Game::Proto {

namespace {

// The score at which the moving ring has shrunk to nothing.
constexpr float kVanishingScore = 0.4f;

}  // namespace

// With a ratio of 1, a score of -1 gives 1.5, 0 gives 1, 0.4 gives 0.5 and 0.8 gives 1 again. Both
// branches meet at score 0, where the ring matches the perfect ring's size.
float PerfectJumpCircleMarker::RingScale(float s, float targetScaleRation) {
    const float base = targetScaleRation - 0.5f;
    const float scale = s < 0.f ? base + (1.f - s) * 0.5f
                                : base + std::fabs((s - kVanishingScore) / kVanishingScore) * 0.5f;
    // A ratio below one half would turn the ring inside out near the vanishing score.
    return std::max(scale, 0.f);
}

void PerfectJumpCircleMarker::SetUp() {
    PerfectJumpMarker::SetUp();
    if (Engine::SceneObject* ring = indicator.Get()) initScale_ = ring->transform().localScale();
    // Needs initScale_, so it follows the reading of the ring's scale.
    if (PerfectMark* perfect = perfectIndicator())
        perfect->sceneObject().transform().SetLocalScale(initScale_ * perfect->targetScaleRation);
}

void PerfectJumpCircleMarker::OnInit() {
    Show(indicator, true);
    ShowPerfectRing(true);
    Engine::Transform& self = sceneObject().transform();
    Engine::Vector3 at = self.position();
    at.x = target().x;
    self.SetPosition(at);
    if (Engine::SceneObject* ring = indicator.Get()) ring->transform().SetLocalScale(Engine::Vector3{0.f});
    grown_ = 0.f;
    shouldScale_ = false;
}

void PerfectJumpCircleMarker::Update() {
    PerfectJumpMarker::Update();
    Engine::SceneObject* ring = indicator.Get();
    if (ring == nullptr) return;
    float share = 1.f;
    if (!shouldScale_) {
        grown_ += Engine::Runtime::Current().time().deltaTime;
        // Growth is capped at full size; once kGrowTime is reached, the share stays 1 until the
        // next OnInit.
        share = std::min(grown_ / kGrowTime, 1.f);
        shouldScale_ = grown_ >= kGrowTime;
    }
    ring->transform().SetLocalScale(initScale_ * (CurrentRingScale() * share));
}

float PerfectJumpCircleMarker::CurrentRingScale() const {
    const CharacterController* character = controller();
    // Without a controller the score counts as 0, the point where the rings coincide.
    const float s = character != nullptr ? character->EstimatePerfectionScore(*this) : 0.f;
    const PerfectMark* perfect = perfectIndicator();
    return RingScale(s, perfect != nullptr ? perfect->targetScaleRation : 0.5f);
}

}  // namespace Game::Proto
