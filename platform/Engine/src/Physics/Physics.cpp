/*
 * Forwards sphere casts, gravity and transform syncing to the current World, which is looked up
 * again on every call, so no world pointer is kept here.
 */
#include <Engine/Physics/Physics.h>
#include <Engine/Physics/World.h>

namespace Engine::Physics {

std::vector<RaycastHit> SphereCastAll(Vector3 origin, float radius, Vector3 direction, float maxDistance,
                                      LayerMask layers, QueryTriggerInteraction triggers) {
    return World::Current().SphereCastAll(origin, radius, direction, maxDistance, layers, triggers);
}

// Lets a caller choose the trigger handling without naming a mask: AllLayers is filled in.
std::vector<RaycastHit> SphereCastAll(Vector3 origin, float radius, Vector3 direction, float maxDistance,
                                      QueryTriggerInteraction triggers) {
    return World::Current().SphereCastAll(origin, radius, direction, maxDistance, AllLayers, triggers);
}

// The hits go through the caller's own vector, passed by reference, where SphereCastAll returns a
// vector by value.
std::size_t SphereCastNonAlloc(Vector3 origin, float radius, Vector3 direction, std::vector<RaycastHit>& hits,
                               float maxDistance, LayerMask layers, QueryTriggerInteraction triggers) {
    return World::Current().SphereCastNonAlloc(origin, radius, direction, hits, maxDistance, layers,
                                               triggers);
}

Vector3 gravity() { return World::Current().gravity(); }
void SetGravity(Vector3 value) { World::Current().SetGravity(value); }
void SyncTransforms() { World::Current().SyncTransforms(); }

}  // namespace Engine::Physics
