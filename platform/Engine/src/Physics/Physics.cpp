#include <Engine/Physics/Physics.h>
#include <Engine/Physics/World.h>

namespace Engine::Physics {

std::vector<RaycastHit> SphereCastAll(Vector3 origin, float radius, Vector3 direction, float maxDistance,
                                      QueryTriggerInteraction triggers) {
    return World::Current().SphereCastAll(origin, radius, direction, maxDistance, triggers);
}

Vector3 gravity() { return World::Current().gravity(); }
void SetGravity(Vector3 value) { World::Current().SetGravity(value); }
void SyncTransforms() { World::Current().SyncTransforms(); }

}  // namespace Engine::Physics
