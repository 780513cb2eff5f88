#pragma once

#include <Engine/Math.h>
#include <Engine/Physics/Physics.h>

#include <cstddef>
#include <memory>
#include <vector>

namespace Engine {
class Collider;
class Joint;
class Rigidbody;
class Transform;
}  // namespace Engine

namespace Engine::Physics {

// The physics of one runtime: the colliders, bodies and joints of its scenes in a Bullet dynamics
// world, and the physics step that the runtime runs in every fixed step, after FixedUpdate.
//
// Each step hands the scene's changes to Bullet (moved colliders, kinematic bodies where their
// transforms put them, new velocities and forces), lets Bullet move the simulated bodies one fixed
// step (gravity, forces, drag, contacts with friction and bounciness, joints), writes their poses
// back into their transforms, then reports triggers. The same scene and the same inputs give the
// same poses, bit for bit, run after run.
//
// Trigger rule: a pair of colliders of which at least one is a trigger and at least one belongs to a
// Rigidbody (kinematic or not, with collision detection on) makes events while the two overlap
// (touching is not overlapping): OnTriggerEnter in the first step they overlap, OnTriggerStay in
// every later step while they still do, OnTriggerExit in the first step they no longer do, which
// includes the step after one of them was disabled or its object deactivated (a destroyed collider
// is never handed out, so a pair with a destroyed side just ends). Each side hears of the other
// collider: the enabled behaviours of the collider's object, and also those of its body's object
// when the body sits higher up. Events of a step are delivered after all pairs have been found; a
// listener that throws is logged with its object and the hook, and the others still hear of it.
// Two triggers without a body, or two colliders that are both not triggers, make no events.
//
// Queries always see the current transforms: transform changes are noted as they happen and reach
// the physics world before the next query or step.
//
// A world belongs to the current runtime: it is made on first use and goes with the runtime.
class World {
public:
    // The world of the current runtime, made on first use. Throws when no runtime exists.
    static World& Current();
    // The current runtime's world if it has one.
    static World* Find();

    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    Vector3 gravity() const;
    void SetGravity(Vector3 value);
    // Whether queries that do not say otherwise report trigger colliders (on at first).
    bool queriesHitTriggers() const;
    void SetQueriesHitTriggers(bool value);
    // Coulomb friction of every contact (0.6 at first).
    float friction() const;
    void SetFriction(float value);

    std::vector<RaycastHit> SphereCastAll(Vector3 origin, float radius, Vector3 direction, float maxDistance,
                                          LayerMask layers, QueryTriggerInteraction triggers);
    std::size_t SphereCastNonAlloc(Vector3 origin, float radius, Vector3 direction,
                                   std::vector<RaycastHit>& hits, float maxDistance, LayerMask layers,
                                   QueryTriggerInteraction triggers);
    // Brings the physics world up to date with every transform (queries and steps do it themselves).
    void SyncTransforms();
    // One physics step of the given length; the runtime calls it in every fixed step. A step asked
    // for from a trigger listener, during a step, is refused with std::logic_error.
    void Simulate(float step);

    std::size_t colliderCount() const;

    // Plumbing for colliders, bodies, joints and transforms.
    void Register(Collider& collider);
    void Unregister(Collider& collider);
    void ColliderChanged(Collider& collider);
    void Register(Rigidbody& body);
    void Unregister(Rigidbody& body);
    void BodyChanged(Rigidbody& body, bool rebuild);
    void Register(Joint& joint);
    void Unregister(Joint& joint);
    void JointChanged(Joint& joint, bool reframe);
    void TransformChanged(Transform& transform);

    struct Impl;

private:
    World();
    std::unique_ptr<Impl> impl_;
};

}  // namespace Engine::Physics
