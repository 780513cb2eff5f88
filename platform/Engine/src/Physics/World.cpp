#include <Engine/Physics/Collider.h>
#include <Engine/Physics/Joints.h>
#include <Engine/Physics/Rigidbody.h>
#include <Engine/Physics/World.h>
#include <Engine/Runtime.h>
#include <Engine/SceneObject.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "WorldImpl.h"

namespace Engine::Physics {
namespace {

World* g_world = nullptr;
const Runtime* g_worldRuntime = nullptr;

void OnTransformChanged(Transform& transform) {
    if (World* world = World::Find()) world->TransformChanged(transform);
}

// Every contact uses the world's friction (each object carries it) and the bouncier side's
// bounciness, rather than Bullet's products of the two.
btScalar CombinedFriction(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getFriction() + b->getFriction()) * btScalar(0.5);
}
btScalar CombinedRestitution(const btCollisionObject* a, const btCollisionObject* b) {
    return std::max(a->getRestitution(), b->getRestitution());
}
// Bodies carry a little rolling and spinning friction, so that a ball on a roof comes to rest; the
// roof has none.
btScalar CombinedRollingFriction(const btCollisionObject* a, const btCollisionObject* b) {
    return std::max(a->getRollingFriction(), b->getRollingFriction());
}
btScalar CombinedSpinningFriction(const btCollisionObject* a, const btCollisionObject* b) {
    return std::max(a->getSpinningFriction(), b->getSpinningFriction());
}

constexpr btScalar kContactReach = 0.15f;

// More solver rounds than Bullet's default keep the chains of a ragdoll together.
constexpr int kSolverIterations = 20;

template <class Slot>
int TakeSlot(std::vector<Slot>& slots, std::vector<int>& free) {
    if (!free.empty()) {
        const int id = free.back();
        free.pop_back();
        return id;
    }
    slots.emplace_back();
    return static_cast<int>(slots.size()) - 1;
}

}  // namespace

World::Impl::Impl() {
    // Contacts are made a little before shapes touch (a share of each shape's size), so that a
    // body landing at speed is stopped at the surface instead of sinking in and being pushed out.
    gContactBreakingThreshold = kContactReach;
    gCalculateCombinedFrictionCallback = &CombinedFriction;
    gCalculateCombinedRestitutionCallback = &CombinedRestitution;
    gCalculateCombinedRollingFrictionCallback = &CombinedRollingFriction;
    gCalculateCombinedSpinningFrictionCallback = &CombinedSpinningFriction;
    world.setGravity(ToBullet(gravity));
    // Static colliders are put to sleep, so that only what moves has its bounds refreshed each step.
    world.setForceUpdateAllAabbs(false);
    world.getSolverInfo().m_numIterations = kSolverIterations;
    // Pairs in a fixed order, so that a step does not depend on the order the broad phase met them.
    world.getDispatchInfo().m_deterministicOverlappingPairs = true;
}

World::Impl::~Impl() {
    for (JointSlot& j : joints) {
        if (j.constraint) world.removeConstraint(j.constraint.get());
    }
    for (BodySlot& b : bodies) {
        if (b.inWorld) world.removeRigidBody(b.rigid.get());
    }
    ReleaseDeparted();
    for (ColliderSlot& c : colliders) {
        if (c.inWorld) RemoveFromBroadphase(*c.object);
    }
}

void World::Impl::SetFriction(float value) {
    friction = value;
    for (ColliderSlot& c : colliders) {
        if (c.object) c.object->setFriction(value);
    }
    for (BodySlot& b : bodies) {
        if (b.rigid) b.rigid->setFriction(value);
    }
}

World::World() : impl_(std::make_unique<Impl>()) {}

World::~World() {
    if (g_world == this) {
        g_world = nullptr;
        g_worldRuntime = nullptr;
        Transform::SetChangeListener(nullptr);
    }
}

World* World::Find() {
    if (g_world == nullptr || !Runtime::Exists() || g_worldRuntime != &Runtime::Current()) return nullptr;
    return g_world;
}

World& World::Current() {
    Runtime& runtime = Runtime::Current();
    if (World* existing = Find()) return *existing;
    // The runtime's frame hook owns the world, so the world goes when its runtime goes and the next
    // runtime starts with a fresh one.
    std::shared_ptr<World> world(new World());
    g_world = world.get();
    g_worldRuntime = &runtime;
    Transform::SetChangeListener(&OnTransformChanged);
    runtime.AddFrameHook(FrameStage::Physics,
                         [world] { world->Simulate(Runtime::Current().time().fixedDeltaTime); });
    return *world;
}

Vector3 World::gravity() const { return impl_->gravity; }
void World::SetGravity(Vector3 value) {
    if (!IsFinite(value)) throw std::invalid_argument("Gravity must be finite");
    impl_->gravity = value;
    impl_->world.setGravity(ToBullet(value));
    for (BodySlot& b : impl_->bodies) {
        if (b.inWorld && !b.kinematic) b.rigid->activate(true);
    }
}
bool World::queriesHitTriggers() const { return impl_->queriesHitTriggers; }
void World::SetQueriesHitTriggers(bool value) { impl_->queriesHitTriggers = value; }
float World::friction() const { return impl_->friction; }
void World::SetFriction(float value) {
    if (!std::isfinite(value) || value < 0.f)
        throw std::invalid_argument("Friction must be a finite number, zero or more");
    impl_->SetFriction(value);
}

std::vector<RaycastHit> World::SphereCastAll(Vector3 origin, float radius, Vector3 direction,
                                             float maxDistance, LayerMask layers,
                                             QueryTriggerInteraction triggers) {
    std::vector<RaycastHit> hits;
    impl_->SphereCast(origin, radius, direction, maxDistance, layers, triggers, hits);
    return hits;
}

std::size_t World::SphereCastNonAlloc(Vector3 origin, float radius, Vector3 direction,
                                      std::vector<RaycastHit>& hits, float maxDistance, LayerMask layers,
                                      QueryTriggerInteraction triggers) {
    return impl_->SphereCast(origin, radius, direction, maxDistance, layers, triggers, hits);
}

void World::SyncTransforms() { impl_->PushTransforms(); }

void World::Simulate(float step) {
    if (!(step > 0.f) || !std::isfinite(step)) return;
    Impl& w = *impl_;
    if (w.stepping) throw std::logic_error("A physics step cannot be asked for during a physics step");
    w.stepping = true;
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{w.stepping};
    w.PushTransforms();
    w.PushBodyState(step);
    w.world.stepSimulation(step, 0, step);
    w.WriteBack();
    w.PushTransforms();
    w.FindTriggerPairs();
    w.DispatchTriggerEvents();
}

std::size_t World::colliderCount() const { return impl_->liveColliders; }

// --- colliders ---

void World::Register(Collider& collider) {
    if (collider.slot_ >= 0) return;
    Impl& w = *impl_;
    const int id = TakeSlot(w.colliders, w.freeColliders);
    ColliderSlot& s = w.colliders[id];
    s = ColliderSlot{};
    s.collider = &collider;
    s.order = w.nextOrder++;
    s.shape = collider.worldShape();
    collider.slot_ = id;
    ++w.liveColliders;
    collider.sceneObject().AddPhysicsParts(1);
    w.QueueCollider(id);  // its place in Bullet is made at the next push
}

void World::Unregister(Collider& collider) {
    const int id = collider.slot_;
    if (id < 0) return;
    Impl& w = *impl_;
    ColliderSlot& s = w.colliders[id];
    w.Detach(id);
    w.RemoveObject(s);
    // The rest of the slot is set afresh when it is taken again.
    s.collider = nullptr;
    w.freeColliders.push_back(id);
    collider.slot_ = -1;
    --w.liveColliders;
    collider.sceneObject().AddPhysicsParts(-1);
}

void World::ColliderChanged(Collider& collider) {
    if (collider.slot_ < 0) return;
    ++impl_->colliders[collider.slot_].geometryVersion;
    impl_->QueueCollider(collider.slot_);
}

// --- bodies ---

void World::Register(Rigidbody& body) {
    if (body.slot_ >= 0) return;
    Impl& w = *impl_;
    const int id = TakeSlot(w.bodies, w.freeBodies);
    BodySlot& b = w.bodies[id];
    b = BodySlot{};
    b.body = &body;
    b.order = w.nextOrder++;
    body.slot_ = id;
    body.sceneObject().AddPhysicsParts(1);
    w.QueueBody(id);
    // The colliders below may now belong to this body.
    w.walk.clear();
    w.walk.push_back(&body.sceneObject());
    while (!w.walk.empty()) {
        SceneObject* o = w.walk.back();
        w.walk.pop_back();
        for (const auto& c : o->components()) {
            if (auto* collider = dynamic_cast<Collider*>(c.get());
                collider != nullptr && collider->slot_ >= 0)
                w.QueueCollider(collider->slot_);
        }
        for (const auto& child : o->children()) w.walk.push_back(child.get());
    }
    // Joints wait for their bodies.
    for (std::size_t j = 0; j < w.joints.size(); ++j) {
        if (w.joints[j].joint != nullptr && !w.joints[j].constraint) w.QueueJoint(static_cast<int>(j));
    }
}

void World::Unregister(Rigidbody& body) {
    const int id = body.slot_;
    if (id < 0) return;
    impl_->RemoveBody(id);
    body.slot_ = -1;
    body.sceneObject().AddPhysicsParts(-1);
}

void World::BodyChanged(Rigidbody& body, bool rebuild) {
    if (body.slot_ < 0) return;
    BodySlot& b = impl_->bodies[body.slot_];
    if (rebuild) b.rebuild = true;
    impl_->QueueBody(body.slot_);
}

// --- joints ---

void World::Register(Joint& joint) {
    if (joint.slot_ >= 0) return;
    Impl& w = *impl_;
    const int id = TakeSlot(w.joints, w.freeJoints);
    w.joints[id] = JointSlot{};
    w.joints[id].joint = &joint;
    joint.slot_ = id;
    w.QueueJoint(id);
}

void World::Unregister(Joint& joint) {
    const int id = joint.slot_;
    if (id < 0) return;
    Impl& w = *impl_;
    w.Release(id);
    w.joints[id] = JointSlot{};
    w.freeJoints.push_back(id);
    joint.slot_ = -1;
}

void World::JointChanged(Joint& joint, bool reframe) {
    if (joint.slot_ < 0) return;
    Impl& w = *impl_;
    w.Release(joint.slot_);
    if (reframe) w.joints[joint.slot_].framesKnown = false;
    w.QueueJoint(joint.slot_);
}

// --- transforms ---

void World::TransformChanged(Transform& transform) {
    Impl& w = *impl_;
    if (w.liveColliders == 0 && w.bodies.size() == w.freeBodies.size()) return;
    SceneObject& object = transform.sceneObject();
    if (&object == w.writingBack) return;
    // Writes come in runs on one object (position, then rotation): note it once.
    if (!w.changedObjects.empty() && w.changedObjects.back().Raw() == &object && w.changedObjects.back())
        return;
    w.changedObjects.emplace_back(&object);
    // Without steps or queries (time stopped) the list must not grow for ever: fold it into the
    // colliders and bodies it touches, which are noted once each.
    if (w.changedObjects.size() >= 1024) w.NoteChangedObjects();
}

}  // namespace Engine::Physics
