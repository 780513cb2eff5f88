/*
 * Places the landing point of a jump around the springboard and plays the board's wobble. The
 * points are scene nodes, and one that is missing throws with its name when it is needed.
 */
#include <Engine/Animation/Animator.h>
#include <Game.Proto.One/PerfectJumpTarget.h>

#include <cmath>
#include <stdexcept>

namespace Game::Proto::One {

namespace {

Engine::Vector3 PositionOf(const Engine::Ref<Engine::SceneObject>& node, const char* name) {
    Engine::SceneObject* object = node.Get();
    if (object == nullptr) throw std::logic_error(std::string("PerfectJumpTarget has no ") + name);
    return object->transform().position();
}

}  // namespace

// Score 0 lands on the board and 1 or -1 on a bad target, the sign choosing which. With the board
// at x = 10 and the closer target at 8, a score of -0.5 gives 10 + (8 - 10) * 0.5 = 9.
Engine::Vector3 PerfectJumpTarget::GetTargetByPerfectionScore(float score) const {
    if (!std::isfinite(score)) throw std::invalid_argument("PerfectJumpTarget: the perfection score is not a number");
    const Engine::Vector3 board = sceneObject().transform().position();
    const Engine::Vector3 bad = score < 0.f ? PositionOf(badTargetCloser, "badTargetCloser")
                                            : PositionOf(badTargetFar, "badTargetFar");
    return board + (bad - board) * std::fabs(score);
}

void PerfectJumpTarget::WobbleSpringboard() {
    if (Engine::Animator* animator = springboardAnimator.Get()) animator->SetTrigger("Wobble");
}

float PerfectJumpTarget::GetFailHeight() const { return PositionOf(failTarget, "failTarget").y; }

}  // namespace Game::Proto::One
