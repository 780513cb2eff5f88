/*
 * Fires a configured animator trigger when a collider tagged "Player" enters, and does nothing if
 * the animator reference is empty.
 */
#include <Engine/Animation/Animator.h>
#include <Engine/Physics/Collider.h>
#include <Engine/SceneObject.h>
#include <Game.Proto.One/AnimationTrigger.h>

namespace Game::Proto::One {

void AnimationTrigger::OnTriggerEnter(Engine::Collider& other) {
    if (!other.sceneObject().CompareTag("Player")) return;
    if (Engine::Animator* target = animator.Get()) target->SetTrigger(trigger);
}

}  // namespace Game::Proto::One
