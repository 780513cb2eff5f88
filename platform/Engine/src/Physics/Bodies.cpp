// Bodies in Bullet: building a body from its colliders (compound shape, centre of mass, inertia),
// handing the game's velocities and forces to Bullet before a step and the results back after it.

#include <Engine/Log.h>
#include <Engine/Physics/Collider.h>
#include <Engine/Physics/Rigidbody.h>
#include <Engine/SceneObject.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "WorldImpl.h"

namespace Engine::Physics {
namespace {

// Rolling and spinning resistance of bodies, so that balls and limbs come to rest.
constexpr btScalar kRollingFriction = 0.05f;
// The inertia of a body without colliders: a ball of radius 0.5 of its mass.
constexpr btScalar kBareInertia = 0.1f;

int DepthOf(const SceneObject& object) {
    int depth = 0;
    for (const SceneObject* o = object.parent(); o != nullptr; o = o->parent()) ++depth;
    return depth;
}

// Bullet keeps (1 - damping) to the power of the step; the engine's drag keeps 1 / (1 + drag × step).
btScalar DampingFor(float drag, float step) {
    if (drag <= 0.f) return 0.f;
    return btScalar(1) - std::pow(1.f + drag * step, -1.f / step);
}

}  // namespace

void World::Impl::Rebuild(int id) {
    BodySlot& b = bodies[id];
    Rigidbody& rb = *b.body;
    b.rebuild = false;
    ReleaseJointsOf(id);
    if (b.inWorld) {
        world.removeRigidBody(b.rigid.get());
        b.inWorld = false;
        if (!b.kinematic) --dynamicBodies;
    }

    // The solid colliders, in the order they came, in the body's frame.
    std::sort(b.members.begin(), b.members.end(),
              [&](int x, int y) { return colliders[x].order < colliders[y].order; });
    auto compound = std::make_unique<btCompoundShape>(false, static_cast<int>(b.members.size()));
    std::vector<Cached<btCollisionShape>> shapes;
    std::vector<btScalar> masses;
    btScalar restitution = 0;
    btScalar innerRadius = BT_LARGE_FLOAT;
    for (int m : b.members) {
        ColliderSlot& s = colliders[m];
        const Collider& c = *s.collider;
        s.inCompound = !c.isTrigger();
        if (!s.inCompound) continue;
        s.builtInBody = InBodyMatrix(c, rb);
        s.builtVersion = s.geometryVersion;
        const Shape local = c.ShapeIn(s.builtInBody);
        const ShapeDims dims = DimsOf(local);
        shapes.push_back(MakeShape(dims));
        compound->addChildShape(PoseOf(local), shapes.back().get());
        masses.push_back(VolumeOf(dims));
        restitution = std::max(restitution, btScalar(c.bounciness()));
        innerRadius = std::min(innerRadius, btScalar(InnerRadiusOf(dims)));
    }

    btVector3 inertia(kBareInertia, kBareInertia, kBareInertia);
    inertia *= rb.mass();
    b.principal.setIdentity();
    btCollisionShape* shape = nullptr;
    if (shapes.size() == 1) {
        // One collider is the body's shape itself: its own frame is a principal frame, and Bullet
        // sweeps fast bodies only when their shape is a single convex one.
        b.principal = compound->getChildTransform(0);
        shapes[0]->calculateLocalInertia(rb.mass(), inertia);
        shape = shapes[0].get();
    } else if (!shapes.empty()) {
        btScalar total = 0;
        for (btScalar m : masses) total += m;
        // Colliders without volume share the mass evenly.
        if (!(total > btScalar(1e-12))) {
            std::fill(masses.begin(), masses.end(), btScalar(1));
            total = static_cast<btScalar>(masses.size());
        }
        compound->calculatePrincipalAxisTransform(masses.data(), b.principal, inertia);
        inertia *= rb.mass() / total;
        // The children, seen from the centre of mass along the principal axes.
        const btTransform toPrincipal = b.principal.inverse();
        for (int i = 0; i < compound->getNumChildShapes(); ++i)
            compound->updateChildTransform(i, toPrincipal * compound->getChildTransform(i), false);
        compound->recalculateLocalAabb();
        shape = compound.get();
    } else {
        if (!b.empty) b.empty = std::make_unique<btEmptyShape>();
        shape = b.empty.get();
    }

    if (!b.rigid) {
        btRigidBody::btRigidBodyConstructionInfo info(rb.mass(), nullptr, shape, inertia);
        b.rigid = std::make_unique<btRigidBody>(info);
        b.rigid->setUserIndex(id);
        b.rigid->setUserIndex2(static_cast<int>(ObjectKind::Body));
    } else {
        b.rigid->setCollisionShape(shape);
    }
    b.compound = std::move(compound);
    b.childShapes = std::move(shapes);

    btRigidBody& rigid = *b.rigid;
    b.kinematic = rb.isKinematic();
    const int flags = rigid.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT);
    if (b.kinematic) {
        rigid.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        rigid.setMassProps(0, btVector3(0, 0, 0));
        rigid.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        rigid.setCollisionFlags(flags);
        rigid.setMassProps(rb.mass(), inertia);
        rigid.forceActivationState(ACTIVE_TAG);
        rigid.setDeactivationTime(0);
    }
    rigid.updateInertiaTensor();
    rigid.setFriction(friction);
    rigid.setRestitution(restitution);
    rigid.setRollingFriction(kRollingFriction);
    rigid.setSpinningFriction(kRollingFriction);
    rigid.setSleepingThresholds(rb.sleepThreshold(), rb.sleepThreshold());
    // Fast bodies are swept, so that a step longer than the body is thick does not jump a roof.
    if (b.childShapes.size() == 1 && innerRadius > 0) {
        rigid.setCcdMotionThreshold(innerRadius * btScalar(0.25));
        rigid.setCcdSweptSphereRadius(innerRadius * btScalar(0.9));
    } else {
        rigid.setCcdMotionThreshold(0);
    }
    if (rb.useGravity()) {
        rigid.setFlags(rigid.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    } else {
        rigid.setFlags(rigid.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        rigid.setGravity(btVector3(0, 0, 0));
    }

    const Transform& t = rb.transform();
    const btTransform pose = ObjectPoseOf(rb) * b.principal;
    rigid.setWorldTransform(pose);
    rigid.setInterpolationWorldTransform(pose);
    b.writtenPosition = t.position();
    b.writtenRotation = t.rotation();

    int group = b.kinematic ? Group::Kinematic : Group::Dynamic;
    int mask = b.kinematic ? Group::Dynamic : (Group::Static | Group::Dynamic | Group::Kinematic);
    if (!rb.detectCollisions()) mask = 0;
    world.addRigidBody(&rigid, group, mask);
    b.inWorld = true;
    if (!b.kinematic) {
        ++dynamicBodies;
        rigid.setLinearVelocity(ToBullet(rb.velocity_));
        rigid.setAngularVelocity(ToBullet(rb.angularVelocity_));
        rigid.setInterpolationLinearVelocity(rigid.getLinearVelocity());
        rigid.setInterpolationAngularVelocity(rigid.getAngularVelocity());
    }
    rb.sleeping_ = false;
    // Its joints hold again from the new centre of mass.
    for (std::size_t j = 0; j < joints.size(); ++j) {
        if (joints[j].joint != nullptr && !joints[j].constraint) QueueJoint(static_cast<int>(j));
    }
}

void World::Impl::RemoveBody(int id) {
    BodySlot& b = bodies[id];
    ReleaseJointsOf(id);
    if (b.inWorld) {
        world.removeRigidBody(b.rigid.get());
        if (!b.kinematic) --dynamicBodies;
    }
    // Its colliders stand on their own, or find another body, at the next push.
    for (int m : b.members) {
        colliders[m].body = -1;
        colliders[m].inCompound = false;
        QueueCollider(m);
    }
    b = BodySlot{};
    freeBodies.push_back(id);
}

void World::Impl::PushBodyState(float step) {
    for (BodySlot& b : bodies) {
        if (!b.inWorld || b.kinematic) continue;
        Rigidbody& rb = *b.body;
        btRigidBody& rigid = *b.rigid;
        rigid.setDamping(DampingFor(rb.drag(), step), DampingFor(rb.angularDrag(), step));
        rigid.setSleepingThresholds(rb.sleepThreshold(), rb.sleepThreshold());
        if (!rb.motionSet_) continue;
        rb.motionSet_ = false;
        rigid.setLinearVelocity(ToBullet(rb.velocity_));
        rigid.setAngularVelocity(ToBullet(rb.angularVelocity_));
        if (rb.pendingForce_ != Vector3(0.f)) rigid.applyCentralForce(ToBullet(rb.pendingForce_));
        rb.pendingForce_ = Vector3(0.f);
        rigid.activate(true);
    }
}

void World::Impl::WriteBack() {
    // Parents before children: a child body's pose is its own, not its parent's motion added to it.
    writeOrder.clear();
    depths.resize(bodies.size());
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        const BodySlot& b = bodies[i];
        if (!b.inWorld || b.kinematic) continue;
        writeOrder.push_back(static_cast<int>(i));
        depths[i] = DepthOf(b.body->sceneObject());
    }
    std::sort(writeOrder.begin(), writeOrder.end(), [&](int x, int y) {
        if (depths[x] != depths[y]) return depths[x] < depths[y];
        return bodies[x].order < bodies[y].order;
    });
    for (int id : writeOrder) {
        BodySlot& b = bodies[id];
        Rigidbody& rb = *b.body;
        btRigidBody& rigid = *b.rigid;
        if (!rigid.isActive()) {
            rb.sleeping_ = true;
            rb.velocity_ = Vector3(0.f);
            rb.angularVelocity_ = Vector3(0.f);
            continue;
        }
        rb.sleeping_ = false;
        const btTransform pose = rigid.getWorldTransform() * b.principal.inverse();
        const Vector3 position = FromBullet(pose.getOrigin());
        const Quaternion rotation = FromBullet(pose.getRotation());
        const Vector3 velocity = FromBullet(rigid.getLinearVelocity());
        const Vector3 spin = FromBullet(rigid.getAngularVelocity());
        if (!IsFinite(position) || !IsFinite(rotation) || !IsFinite(velocity) || !IsFinite(spin)) {
            // Never hand the scene a pose that is not a number: the body stops where it last was.
            Log::Error("Physics body " + rb.sceneObject().name() + " lost its finite pose and was stopped");
            const btTransform last =
                btTransform(ToBullet(b.writtenRotation), ToBullet(b.writtenPosition)) * b.principal;
            rigid.setWorldTransform(last);
            rigid.setInterpolationWorldTransform(last);
            rigid.setLinearVelocity(btVector3(0, 0, 0));
            rigid.setAngularVelocity(btVector3(0, 0, 0));
            rb.velocity_ = Vector3(0.f);
            rb.angularVelocity_ = Vector3(0.f);
            continue;
        }
        Transform& t = rb.transform();
        // A body alone on its object, with nothing of physics below (debris), has nothing that must
        // follow the pose it was just given; otherwise the write is noted as any other, so that its
        // triggers and the parts below it come along.
        SceneObject& object = rb.sceneObject();
        {
            struct Quiet {
                const SceneObject*& slot;
                ~Quiet() { slot = nullptr; }
            } quiet{writingBack};
            if (object.physicsBelow() == 1) writingBack = &object;
            t.SetPosition(position);
            t.SetRotation(rotation);
        }
        b.writtenPosition = t.position();
        b.writtenRotation = t.rotation();
        rb.velocity_ = velocity;
        rb.angularVelocity_ = spin;
        // Queries between steps see where the body is now.
        world.updateSingleAabb(&rigid);
    }
}

}  // namespace Engine::Physics
