// Joints in Bullet: a hinge or cone-twist constraint between two bodies' centres of mass, from
// frames kept in the bodies' object frames so that a body built again (a collider added, kinematic
// turned off) keeps its joints where they were.

#include <Engine/Physics/Joints.h>
#include <Engine/Physics/Rigidbody.h>
#include <Engine/SceneObject.h>

#include "WorldImpl.h"

namespace Engine::Physics {
namespace {

// A frame at point whose main axis (x for a cone, z for a hinge, as Bullet has them) is axis.
btTransform FrameAt(const btVector3& point, const btVector3& axis, bool hinge) {
    btVector3 p;
    btVector3 q;
    btPlaneSpace1(axis, p, q);  // axis × p = q
    btMatrix3x3 basis;
    if (hinge) {
        basis.setValue(p.x(), q.x(), axis.x(), p.y(), q.y(), axis.y(), p.z(), q.z(), axis.z());
    } else {
        basis.setValue(axis.x(), p.x(), q.x(), axis.y(), p.y(), q.y(), axis.z(), p.z(), q.z());
    }
    return btTransform(basis, point);
}

btScalar Radians(float degrees) { return btRadians(btScalar(degrees)); }

}  // namespace

void World::Impl::Hold(int id) {
    JointSlot& j = joints[id];
    if (j.constraint) return;
    Joint& joint = *j.joint;
    // The joint's own body is the enabled Rigidbody on its object.
    Rigidbody* own = nullptr;
    for (const auto& c : joint.sceneObject().components()) {
        if (auto* body = dynamic_cast<Rigidbody*>(c.get()); body != nullptr && body->slot_ >= 0) {
            own = body;
            break;
        }
    }
    Rigidbody* other = joint.connectedBody_.Get();
    const bool toWorld = joint.connectedBody_.Raw() == nullptr;
    if (own == nullptr || (!toWorld && (other == nullptr || other->slot_ < 0)) || other == own) return;
    BodySlot& a = bodies[own->slot_];
    if (!a.inWorld || (other != nullptr && !bodies[other->slot_].inWorld)) return;

    const bool hinge = dynamic_cast<HingeJoint*>(&joint) != nullptr;
    if (!j.framesKnown || j.framesConnected != other) {
        const Transform& t = joint.transform();
        btVector3 axis = ToBullet(t.TransformDirection(joint.axis()));
        axis.normalize();
        const btTransform inWorld = FrameAt(ToBullet(t.TransformPoint(joint.anchor())), axis, hinge);
        j.frameA = ObjectPoseOf(*own).inverse() * inWorld;
        j.frameB = other != nullptr ? ObjectPoseOf(*other).inverse() * inWorld : inWorld;
        j.framesKnown = true;
        j.framesConnected = Ref<Rigidbody>(other);
    }

    btRigidBody& rigidA = *a.rigid;
    const btTransform inA = a.principal.inverse() * j.frameA;
    if (auto* h = dynamic_cast<HingeJoint*>(&joint)) {
        std::unique_ptr<btHingeConstraint> c;
        if (other != nullptr) {
            BodySlot& b = bodies[other->slot_];
            c = std::make_unique<btHingeConstraint>(rigidA, *b.rigid, inA, b.principal.inverse() * j.frameB);
        } else {
            c = std::make_unique<btHingeConstraint>(rigidA, inA);
        }
        if (h->useLimits()) c->setLimit(Radians(h->lowerAngle()), Radians(h->upperAngle()));
        j.constraint = std::move(c);
    } else if (auto* cone = dynamic_cast<ConeTwistJoint*>(&joint)) {
        std::unique_ptr<btConeTwistConstraint> c;
        if (other != nullptr) {
            BodySlot& b = bodies[other->slot_];
            c = std::make_unique<btConeTwistConstraint>(rigidA, *b.rigid, inA,
                                                        b.principal.inverse() * j.frameB);
        } else {
            c = std::make_unique<btConeTwistConstraint>(rigidA, inA);
        }
        c->setLimit(Radians(cone->swingSpan1()), Radians(cone->swingSpan2()), Radians(cone->twistSpan()));
        j.constraint = std::move(c);
    } else {
        return;
    }
    // A joint to the world holds against the world's own frame: Bullet's fixed body sits at the origin.
    if (other == nullptr) {
        if (auto* h = dynamic_cast<btHingeConstraint*>(j.constraint.get())) {
            h->setFrames(inA, j.frameB);
        } else if (auto* c = dynamic_cast<btConeTwistConstraint*>(j.constraint.get())) {
            c->setFrames(inA, j.frameB);
        }
    }
    j.bodyA = own->slot_;
    j.bodyB = other != nullptr ? other->slot_ : -1;
    world.addConstraint(j.constraint.get(), !joint.enableCollision());
    rigidA.activate(true);
    if (other != nullptr) bodies[other->slot_].rigid->activate(true);
}

void World::Impl::Release(int id) {
    JointSlot& j = joints[id];
    if (!j.constraint) return;
    world.removeConstraint(j.constraint.get());
    j.constraint.reset();
    j.bodyA = -1;
    j.bodyB = -1;
}

void World::Impl::ReleaseJointsOf(int body) {
    for (std::size_t i = 0; i < joints.size(); ++i) {
        JointSlot& j = joints[i];
        if (!j.constraint || (j.bodyA != body && j.bodyB != body)) continue;
        Release(static_cast<int>(i));
        QueueJoint(static_cast<int>(i));
    }
}

}  // namespace Engine::Physics
