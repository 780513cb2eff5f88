#include <Game.Proto.Shared/SceneMarkers.h>

#include <Engine/Physics/Rigidbody.h>

namespace Game::Proto::Shared {

void DetectCollisions::Start() {
    if (auto* body = GetComponent<Engine::Rigidbody>()) body->SetDetectCollisions(true);
}

}  // namespace Game::Proto::Shared
