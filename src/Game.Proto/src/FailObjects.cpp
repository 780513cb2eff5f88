/*
 * Three ways a jump can fail: the position passes the plane in x, drops below a marker within its
 * reach, or the time runs out.
 */
#include <Engine/Runtime.h>
#include <Engine/SceneObject.h>
#include <Game.Proto/FailObjects.h>

#include <cmath>

namespace Game::Proto {

bool FailPlane::HaveFailed(Engine::Vector3 position) { return position.x > sceneObject().transform().position().x; }

bool FailJumpMarker::HaveFailed(Engine::Vector3 position) {
    const Engine::Transform& self = sceneObject().transform();
    const Engine::Vector3 at = self.position();
    const float reach = kReachPerScale * std::fabs(self.lossyScale().x);
    return std::fabs(position.x - at.x) <= reach && position.y < at.y;
}

bool FailTimer::HaveFailed(Engine::Vector3) {
    // Time adds up per call, so the timer advances only while it is polled.
    timer += Engine::Runtime::Current().time().deltaTime;
    return timer > time;
}

}  // namespace Game::Proto
