/*
 * Turns a perfection score into a landing point around the springboard and supplies the place
 * where failed jumps end. Missing target nodes throw, while a missing springboard animator merely
 * means no wobble.
 */
#include <Engine/Animation/Animator.h>
#include <Game.Proto/PerfectJumpTarget.h>

#include <cmath>
#include <stdexcept>
#include <string>

namespace Game::Proto {

namespace {

Engine::Vector3 PositionOf(const Engine::Ref<Engine::SceneObject>& node, const char* name) {
    Engine::SceneObject* object = node.Get();
    if (object == nullptr) throw std::logic_error(std::string("PerfectJumpTarget has no ") + name);
    return object->transform().position();
}

}  // namespace

Engine::Vector3 PerfectJumpTarget::GetTargetByPerfectionScore(float score) const {
    // NaN fails every comparison, so it would otherwise slip past the sign test into the position.
    if (!std::isfinite(score)) throw std::invalid_argument("PerfectJumpTarget: the perfection score is not a number");
    const Engine::Vector3 board = sceneObject().transform().position();
    // Score 0 lands on the board, -0.5 halfway to badTargetCloser, 1 at badTargetFar; larger
    // scores overshoot, as nothing clamps them.
    if (score < 0.f) return board + (PositionOf(badTargetCloser, "badTargetCloser") - board) * -score;
    return board + (PositionOf(badTargetFar, "badTargetFar") - board) * score;
}

Engine::Vector3 PerfectJumpTarget::GetFailPosition() const { return PositionOf(failTarget, "failTarget"); }

float PerfectJumpTarget::GetFailHeight() const { return GetFailPosition().y; }

void PerfectJumpTarget::WobbleSpringboard() {
    if (Engine::Animator* animator = springboardAnimator.Get()) animator->SetTrigger("Wobble");
}

}  // namespace Game::Proto
