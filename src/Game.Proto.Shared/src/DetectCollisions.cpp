/*
 * Turns on collision detection for the object's rigidbody at start, or does nothing without one.
 */
#include <Engine/Physics/Rigidbody.h>
#include <Engine/SceneObject.h>
#include <Game.Proto.Shared/SceneMarkers.h>

namespace Game::Proto::Shared {

void DetectCollisions::Start() {
    if (auto* body = GetComponent<Engine::Rigidbody>()) body->SetDetectCollisions(true);
}

}  // namespace Game::Proto::Shared
