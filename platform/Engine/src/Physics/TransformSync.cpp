// The one way the scene's changes reach Bullet. Transform writes are only noted as they happen
// (World::TransformChanged); PushTransforms turns the noted objects into the colliders and bodies
// below them and brings each one's Bullet side up to date.

#include <Engine/Physics/Collider.h>
#include <Engine/Physics/Rigidbody.h>
#include <Engine/SceneObject.h>

#include <algorithm>

#include "Geometry.h"
#include "WorldImpl.h"

namespace Engine::Physics {
namespace {

btTransform ObjectPose(const Transform& t) {
    return btTransform(ToBullet(t.rotation()), ToBullet(t.position()));
}

Matrix4 LocalMatrix(const Transform& t) {
    return glm::translate(Matrix4(1.f), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
           glm::scale(Matrix4(1.f), t.localScale());
}

constexpr int kTidyAfter = 256;

}  // namespace

// The collider's object in its body's frame: the local transforms from the collider's object up to
// the body's object, under the body's world scale. It is built from local values only, so that the
// body's own motion leaves it exactly as it was.
Matrix4 InBodyMatrix(const Collider& collider, const Rigidbody& body) {
    Matrix4 m(1.f);
    const SceneObject* bodyObject = &body.sceneObject();
    for (const SceneObject* o = &collider.sceneObject(); o != nullptr && o != bodyObject; o = o->parent())
        m = LocalMatrix(o->transform()) * m;
    return glm::scale(Matrix4(1.f), body.transform().lossyScale()) * m;
}

btTransform ObjectPoseOf(const Rigidbody& body) { return ObjectPose(body.transform()); }

void World::Impl::QueueCollider(int id) {
    if (colliders[id].queued) return;
    colliders[id].queued = true;
    dirtyColliders.push_back(id);
}

void World::Impl::QueueBody(int id) {
    if (bodies[id].queued) return;
    bodies[id].queued = true;
    dirtyBodies.push_back(id);
}

void World::Impl::QueueJoint(int id) {
    if (joints[id].queued) return;
    joints[id].queued = true;
    dirtyJoints.push_back(id);
}

void World::Impl::PushTransforms() {
    NoteChangedObjects();
    // Colliders first (which body each belongs to, its geometry), then the bodies they make up,
    // then the joints between those bodies.
    bulkArrivals = dirtyColliders.size() >= kBulkArrivals;
    for (std::size_t i = 0; i < dirtyColliders.size(); ++i) RefreshCollider(dirtyColliders[i]);
    dirtyColliders.clear();
    // Before bodies are built or anything steps: nothing may meet a collider that has gone, and
    // everything that came is in its tree.
    ReleaseDeparted();
    SettleArrivals();
    bulkArrivals = false;
    // A scene loaded in one go is a tree built one leaf at a time: build it again, balanced.
    if (addedSinceTidy >= kTidyAfter) {
        for (btDbvt& tree : broadphase.m_sets) tree.optimizeTopDown(kBottomUpLeaves);
        addedSinceTidy = 0;
    }
    for (std::size_t i = 0; i < dirtyBodies.size(); ++i) {
        const int id = dirtyBodies[i];
        BodySlot& b = bodies[id];
        b.queued = false;
        if (b.body == nullptr) continue;
        if (b.rebuild) {
            Rebuild(id);
        } else if (b.moved) {
            MoveBody(id);
        }
        b.moved = false;
    }
    dirtyBodies.clear();
    if (!dirtyJoints.empty()) {
        std::size_t kept = 0;
        for (std::size_t i = 0; i < dirtyJoints.size(); ++i) {
            const int id = dirtyJoints[i];
            JointSlot& j = joints[id];
            j.queued = false;
            if (j.joint == nullptr) continue;
            Hold(id);
            // A joint whose bodies are not there yet keeps waiting.
            if (!j.constraint) {
                j.queued = true;
                dirtyJoints[kept++] = id;
            }
        }
        dirtyJoints.resize(kept);
    }
}

void World::Impl::NoteChangedObjects() {
    for (std::size_t i = 0; i < changedObjects.size(); ++i) {
        SceneObject* root = changedObjects[i].Get();
        if (root == nullptr) continue;
        walk.clear();
        walk.push_back(root);
        while (!walk.empty()) {
            SceneObject* o = walk.back();
            walk.pop_back();
            // Only the objects with colliders or bodies of their own are looked into, and only the
            // branches with some below them are walked.
            if (o->physicsOwn() > 0) {
                for (const auto& c : o->components()) {
                    Component* component = c.get();
                    if (component->physicsPart() == Component::PhysicsPart::Collider) {
                        const int slot = static_cast<Collider*>(component)->slot_;
                        if (slot >= 0) QueueCollider(slot);
                    } else if (component->physicsPart() == Component::PhysicsPart::Body) {
                        const int slot = static_cast<Rigidbody*>(component)->slot_;
                        if (slot >= 0) {
                            bodies[slot].moved = true;
                            QueueBody(slot);
                        }
                    }
                }
            }
            for (const auto& child : o->children()) {
                if (child->physicsBelow() > 0) walk.push_back(child.get());
            }
        }
    }
    changedObjects.clear();
}

int World::Impl::ResolveBody(const Collider& collider) const {
    for (const SceneObject* o = &collider.sceneObject(); o != nullptr; o = o->parent()) {
        if (o->physicsOwn() == 0) continue;
        for (const auto& c : o->components()) {
            if (c->physicsPart() != Component::PhysicsPart::Body) continue;
            if (const int slot = static_cast<const Rigidbody*>(c.get())->slot_; slot >= 0) return slot;
        }
    }
    return -1;
}

void World::Impl::Attach(int collider, int body) {
    ColliderSlot& s = colliders[collider];
    s.body = body;
    if (body < 0) return;
    BodySlot& b = bodies[body];
    b.members.push_back(collider);
    b.rebuild = true;
    QueueBody(body);
}

void World::Impl::Detach(int collider) {
    ColliderSlot& s = colliders[collider];
    if (s.body < 0) return;
    BodySlot& b = bodies[s.body];
    b.members.erase(std::remove(b.members.begin(), b.members.end(), collider), b.members.end());
    // The compound keeps its own copies of the shapes until it is built again.
    if (s.inCompound) {
        b.rebuild = true;
        QueueBody(s.body);
    }
    s.inCompound = false;
    s.body = -1;
}

void World::Impl::RefreshCollider(int id) {
    ColliderSlot& s = colliders[id];
    s.queued = false;
    if (s.collider == nullptr) return;
    const Collider& c = *s.collider;
    const int owner = ResolveBody(c);
    if (owner != s.body) {
        Detach(id);
        Attach(id, owner);
    }
    s.shape = c.worldShape();
    s.bounds = detail::ShapeBounds(s.shape);
    if (s.body >= 0 && !c.isTrigger()) {
        // A solid part of its body: the body's compound holds it.
        RemoveObject(s);
        BodySlot& b = bodies[s.body];
        if (!s.inCompound || s.builtVersion != s.geometryVersion ||
            InBodyMatrix(c, *b.body) != s.builtInBody) {
            b.rebuild = true;
            QueueBody(s.body);
        }
        return;
    }
    if (s.inCompound) {
        // It was a solid part of its body and has become a trigger.
        s.inCompound = false;
        bodies[s.body].rebuild = true;
        QueueBody(s.body);
    }
    PlaceObject(id);
}

void World::Impl::PlaceObject(int id) {
    ColliderSlot& s = colliders[id];
    const Collider& c = *s.collider;
    const int group = c.isTrigger() ? Group::Trigger : Group::Static;
    const ShapeDims dims = DimsOf(s.shape);
    // Bodies asleep on a static collider that moves or goes must notice.
    const bool wakes = group == Group::Static && dynamicBodies > 0;
    btVector3 min;
    btVector3 max;
    if (s.inWorld && (!(dims == s.dims) || group != s.group)) {
        s.object->getCollisionShape()->getAabb(s.object->getWorldTransform(), min, max);
        if (wakes) WakeBodiesNear(min, max);
        RemoveFromBroadphase(*s.object);
        s.inWorld = false;
    }
    if (!s.btShape || !(dims == s.dims)) {
        s.btShape = MakeShape(dims);
        s.dims = dims;
        if (s.object) s.object->setCollisionShape(s.btShape.get());
    }
    if (!s.object) {
        s.object = MakeCached<btCollisionObject>();
        s.object->setCollisionShape(s.btShape.get());
        s.object->setUserIndex(id);
        s.object->setUserIndex2(static_cast<int>(ObjectKind::Collider));
    }
    btCollisionObject& object = *s.object;
    if (s.inWorld && wakes) {
        object.getCollisionShape()->getAabb(object.getWorldTransform(), min, max);
        WakeBodiesNear(min, max);
    }
    object.setWorldTransform(PoseOf(s.shape));
    object.setFriction(friction);
    object.setRestitution(c.bounciness());
    object.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                             (c.isTrigger() ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
    if (!s.inWorld) {
        AddToBroadphase(object, group, group == Group::Static ? Group::Dynamic : 0);
        if (!bulkArrivals) ++addedSinceTidy;  // those that come together make a balanced tree
        s.group = group;
        s.inWorld = true;
    } else {
        RefreshBounds(object);
    }
    if (wakes) {
        object.getCollisionShape()->getAabb(object.getWorldTransform(), min, max);
        WakeBodiesNear(min, max);
    }
}

void World::Impl::RemoveObject(ColliderSlot& s) {
    if (!s.object) return;
    if (s.inWorld) {
        Depart(s);
    } else {
        s.object.reset();
        s.btShape.reset();
    }
    s.dims = ShapeDims{};
}

void World::Impl::AddToBroadphase(btCollisionObject& object, int group, int mask) {
    // Asleep and without an island, as Bullet keeps static objects.
    object.setActivationState(ISLAND_SLEEPING);
    object.setIslandTag(-1);
    object.setCompanionId(-1);
    btVector3 min;
    btVector3 max;
    object.getCollisionShape()->getAabb(object.getWorldTransform(), min, max);
    if (bulkArrivals) {
        Arrive(object, min, max, group, mask);
        return;
    }
    object.setBroadphaseHandle(broadphase.createProxy(min, max, object.getCollisionShape()->getShapeType(),
                                                      &object, group, mask, &dispatcher));
}

void World::Impl::RemoveFromBroadphase(btCollisionObject& object) {
    btBroadphaseProxy* proxy = object.getBroadphaseHandle();
    if (proxy == nullptr) return;
    if (IsArrival(proxy)) {
        CancelArrival(proxy);
        object.setBroadphaseHandle(nullptr);
        return;
    }
    broadphase.getOverlappingPairCache()->cleanProxyFromPairs(proxy, &dispatcher);
    broadphase.destroyProxy(proxy, &dispatcher);
    object.setBroadphaseHandle(nullptr);
}

void World::Impl::RefreshBounds(btCollisionObject& object) {
    btVector3 min;
    btVector3 max;
    object.getCollisionShape()->getAabb(object.getWorldTransform(), min, max);
    btBroadphaseProxy* proxy = object.getBroadphaseHandle();
    if (IsArrival(proxy)) {
        // Its leaf is made from these when its tree is built.
        proxy->m_aabbMin = min;
        proxy->m_aabbMax = max;
        return;
    }
    broadphase.setAabb(proxy, min, max, &dispatcher);
}

void World::Impl::MoveBody(int id) {
    BodySlot& b = bodies[id];
    if (!b.inWorld) return;
    const Transform& t = b.body->transform();
    const Vector3 position = t.position();
    const Quaternion rotation = t.rotation();
    btRigidBody& rigid = *b.rigid;
    if (b.kinematic) {
        // Bullet reads the kinematic body's motion from the step before to push what it meets.
        rigid.setWorldTransform(ObjectPose(t) * b.principal);
        world.updateSingleAabb(&rigid);
    } else if (position != b.writtenPosition || rotation != b.writtenRotation) {
        // Someone else moved a simulated body: it is put there, keeping its velocity.
        const btTransform pose = ObjectPose(t) * b.principal;
        rigid.setWorldTransform(pose);
        rigid.setInterpolationWorldTransform(pose);
        rigid.activate(true);
        world.updateSingleAabb(&rigid);
        b.writtenPosition = position;
        b.writtenRotation = rotation;
    }
}

struct BodiesInBox : btBroadphaseAabbCallback {
    bool process(const btBroadphaseProxy* proxy) override {
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (object->getUserIndex2() == static_cast<int>(ObjectKind::Body) &&
            !object->isStaticOrKinematicObject())
            object->activate(true);
        return true;
    }
};

void World::Impl::WakeBodiesNear(const btVector3& min, const btVector3& max) {
    BodiesInBox wake;
    broadphase.aabbTest(min, max, wake);
}

}  // namespace Engine::Physics
