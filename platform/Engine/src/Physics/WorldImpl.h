#pragma once

// The inside of a physics world: the Bullet dynamics world and, beside it, what each collider, body
// and joint of the scene has become in it. Colliders without a body, and triggers, are collision
// objects of their own; the solid colliders of a body are the children of its compound shape.
// Colliders' own objects are known to Bullet's broad phase only (see AddToBroadphase).
// Queries and the trigger pass answer with the exact geometry of each collider (Geometry.h) and use
// Bullet's broad phase to find the candidates.

#include <Engine/Math.h>
#include <Engine/Object.h>
#include <Engine/Physics/Bounds.h>
#include <Engine/Physics/Physics.h>
#include <Engine/Physics/Shape.h>
#include <Engine/Physics/World.h>
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "BulletShapes.h"
#include "Releaser.h"

namespace Engine {
class Behaviour;
class Collider;
class Joint;
class Rigidbody;
class SceneObject;
}  // namespace Engine

namespace Engine::Physics {

// Who may meet whom inside Bullet (broad-phase groups and masks).
namespace Group {
inline constexpr int Static = 1 << 0;     // solid colliders without a body
inline constexpr int Dynamic = 1 << 1;    // simulated bodies
inline constexpr int Kinematic = 1 << 2;  // bodies moved by their transforms
inline constexpr int Trigger = 1 << 3;    // meets nothing in Bullet: the trigger pass finds its overlaps
inline constexpr int Departed = 1 << 4;   // a collider that has gone, until its proxy is taken out
}  // namespace Group

// Bullet's top-down tree build finishes each group of fewer leaves than this bottom-up, a search over
// every pair of the group for each merge. Its default (128) made the tree of a city of 5000 boxes
// cost some 40 ms; groups of 8 build it in a few, and casts through the tree are as fast.
inline constexpr int kBottomUpLeaves = 8;
// From how many colliders on a push their proxies are made together (Arrivals.cpp), and from how many
// leaves the memory of a tree that goes is freed on the releaser's thread (Releaser.h).
inline constexpr std::size_t kBulkArrivals = 256;
inline constexpr std::size_t kHandOverFrom = 256;

// What a Bullet collision object stands for: its user index is the slot, its second user index this.
enum class ObjectKind : int { Collider = 1, Body = 2 };

struct ColliderSlot {
    Collider* collider = nullptr;  // null while the slot is free
    std::uint64_t order = 0;       // registration order: ties in casts, trigger pair keys
    Shape shape;                   // world geometry as of the last push
    Bounds bounds;
    int body = -1;            // the body slot it belongs to; -1 for a static collider
    bool queued = false;      // waits in dirtyColliders
    int geometryVersion = 0;  // counts changes of its own geometry and settings
    // A solid collider of a body: what its body's compound was last built from.
    bool inCompound = false;
    Matrix4 builtInBody{0.f};
    int builtVersion = -1;
    // Any other collider: a collision object of its own.
    Cached<btCollisionShape> btShape;
    ShapeDims dims;
    Cached<btCollisionObject> object;
    int group = 0;
    bool inWorld = false;
};

struct BodySlot {
    Rigidbody* body = nullptr;  // null while the slot is free
    std::uint64_t order = 0;
    std::unique_ptr<btRigidBody> rigid;
    std::unique_ptr<btCompoundShape> compound;
    std::vector<Cached<btCollisionShape>> childShapes;  // the compound's children
    std::unique_ptr<btEmptyShape> empty;                         // the shape of a body without colliders
    btTransform principal = btTransform::getIdentity();          // centre of mass in the object's frame
    std::vector<int> members;  // collider slots that belong to it, solid or not
    bool inWorld = false;
    bool kinematic = false;  // as added to the Bullet world
    bool rebuild = true;     // its compound, mass or settings must be built again
    bool moved = false;      // its transform was written since the last push
    bool queued = false;     // waits in dirtyBodies
    // The pose last written into (or read from) its transform, to tell the world's own writes from
    // a teleport.
    Vector3 writtenPosition{0.f};
    Quaternion writtenRotation = IdentityRotation();
};

struct JointSlot {
    Joint* joint = nullptr;  // null while the slot is free
    std::unique_ptr<btTypedConstraint> constraint;
    int bodyA = -1;  // body slots it ties while held (bodyB -1: the world)
    int bodyB = -1;
    bool queued = false;
    // The joint's frames in its bodies' object frames (the world's frame for a joint to the world),
    // taken when it first took hold with this connected body.
    bool framesKnown = false;
    Ref<Rigidbody> framesConnected;
    btTransform frameA = btTransform::getIdentity();
    btTransform frameB = btTransform::getIdentity();
};

enum class TriggerEvent { Enter, Stay, Exit };

// The collider's object in its body's frame (TransformSync.cpp).
Matrix4 InBodyMatrix(const Collider& collider, const Rigidbody& body);
// The body's object where it is in the world, without its scale.
btTransform ObjectPoseOf(const Rigidbody& body);

// Room kept for contact manifolds and pair algorithms. Bullet's default, 4096 of each, is some 4 MB
// written through when a world is made, a few milliseconds of a start; the game's busiest scenes
// have a few dozen touching pairs. Past the room Bullet takes more from the heap.
inline btDefaultCollisionConstructionInfo CollisionPools() {
    btDefaultCollisionConstructionInfo pools;
    pools.m_defaultMaxPersistentManifoldPoolSize = 256;
    pools.m_defaultMaxCollisionAlgorithmPoolSize = 256;
    return pools;
}

struct World::Impl {
    Impl();
    ~Impl();

    // --- settings ---
    Vector3 gravity{0.f, -9.81f, 0.f};
    bool queriesHitTriggers = true;
    float friction = 0.6f;

    // --- Bullet (the dynamics world is declared last so that it goes first) ---
    btDefaultCollisionConfiguration configuration{CollisionPools()};
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;

    // --- what the scene has become in it ---
    std::vector<ColliderSlot> colliders;
    std::vector<int> freeColliders;
    std::size_t liveColliders = 0;
    std::vector<BodySlot> bodies;
    std::vector<int> freeBodies;
    int dynamicBodies = 0;  // simulated bodies in the Bullet world
    std::vector<JointSlot> joints;
    std::vector<int> freeJoints;
    std::uint64_t nextOrder = 0;

    // --- changes waiting for the next push ---
    std::vector<Ref<SceneObject>> changedObjects;
    std::vector<int> dirtyColliders;
    std::vector<int> dirtyBodies;
    std::vector<int> dirtyJoints;
    int addedSinceTidy = 0;  // collision objects added since the broad phase's tree was last rebuilt
    struct Departure {
        Cached<btCollisionObject> object;
        Cached<btCollisionShape> shape;
        btDbvtProxy* proxy;
        int set;  // the broad phase's tree its leaf is in
    };
    std::vector<Departure> departed;  // still in the broad phase until ReleaseDeparted
    std::vector<btDbvtProxy*> keptProxies;
    Releaser releaser;
    bool bulkArrivals = false;             // this push makes the proxies of its colliders together
    std::vector<btDbvtProxy*> arrivals;    // made, not yet in a tree
    struct Leaf {
        btDbvtProxy* proxy;
        btDbvtVolume volume;
        btVector3 centre;
    };
    std::vector<Leaf> building;

    // --- buffers kept between steps and casts, so that neither allocates once warm ---
    std::vector<SceneObject*> walk;
    std::vector<const btCollisionObject*> candidates;
    struct Found {
        float distance;
        std::uint64_t order;
        int slot;
    };
    std::vector<Found> found;
    std::vector<int> writeOrder;
    std::vector<int> depths;
    struct TriggerPair {
        std::uint64_t low;  // the two colliders' registration orders: the pair's key
        std::uint64_t high;
        Ref<Collider> first;  // the trigger side, so that events read "trigger, then what entered it"
        Ref<Collider> second;
    };
    std::vector<TriggerPair> pairs;  // of the last step, by key
    std::vector<TriggerPair> currentPairs;
    struct Event {
        TriggerEvent kind;
        Ref<Collider> first;
        Ref<Collider> second;
    };
    std::vector<Event> events;
    std::vector<Ref<Behaviour>> listeners;
    bool stepping = false;
    // The object whose pose the step is writing back: its own write is no change for physics.
    const SceneObject* writingBack = nullptr;

    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};

    // --- transforms into Bullet (TransformSync.cpp) ---
    // The one place where the scene's changes reach Bullet: changed transforms, colliders and bodies
    // that came or changed, joints waiting to take hold. Runs before every query and step.
    void PushTransforms();
    void NoteChangedObjects();
    void RefreshCollider(int id);
    void PlaceObject(int id);
    void RemoveObject(ColliderSlot& slot);
    // --- colliders leaving the broad phase (Departures.cpp) ---
    // A collider's object is not taken out of the broad phase when the collider goes: it is marked
    // and taken out at the next push together with every other that went, so that a scene of
    // thousands of colliders leaves in one pass instead of thousands of tree removals.
    void Depart(ColliderSlot& slot);
    void ReleaseDeparted();
    // Colliders' own objects live in the broad phase only, not in the dynamics world's list of
    // objects, which Bullet walks whole several times in every step: static colliders cost nothing
    // there until a body comes near them.
    void AddToBroadphase(btCollisionObject& object, int group, int mask);
    // --- colliders entering the broad phase together (Arrivals.cpp) ---
    // While a push brings many colliders, their proxies are made without a place in a tree; once the
    // push has placed them all, the tree of unmoving proxies is built once over all it holds.
    void Arrive(btCollisionObject& object, const btVector3& min, const btVector3& max, int group, int mask);
    static bool IsArrival(const btBroadphaseProxy* proxy);
    void CancelArrival(btBroadphaseProxy* proxy);
    void SettleArrivals();
    btDbvtNode* BuildTree(std::size_t first, std::size_t last, btDbvtNode* parent);
    void RemoveFromBroadphase(btCollisionObject& object);
    void RefreshBounds(btCollisionObject& object);
    void MoveBody(int id);
    int ResolveBody(const Collider& collider) const;
    void Attach(int collider, int body);
    void Detach(int collider);
    void WakeBodiesNear(const btVector3& min, const btVector3& max);
    void QueueCollider(int id);
    void QueueBody(int id);
    void QueueJoint(int id);

    // --- bodies (Bodies.cpp) ---
    void Rebuild(int id);
    void RemoveBody(int id);
    void PushBodyState(float step);
    void WriteBack();

    // --- joints (JointHold.cpp) ---
    void Hold(int id);
    void Release(int id);
    void ReleaseJointsOf(int body);

    // --- queries (SphereCast.cpp) ---
    std::size_t SphereCast(Vector3 origin, float radius, Vector3 direction, float maxDistance,
                           LayerMask layers, QueryTriggerInteraction triggers, std::vector<RaycastHit>& hits);
    void Candidates(const btVector3& min, const btVector3& max);

    // --- triggers (Triggers.cpp) ---
    void FindTriggerPairs();
    void DispatchTriggerEvents();
    void Deliver(Collider& self, const Ref<Collider>& other, TriggerEvent kind);

    void SetFriction(float value);
};

}  // namespace Engine::Physics
