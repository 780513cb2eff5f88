/*
 * Drops and swings jointed bodies and checks that the joints hold, that the bodies come to rest
 * and that the outcome repeats exactly. The ragdoll is built in its standing pose with kinematic
 * parts, remembers where each joint's anchor lay on both sides, and is released by TurnLimp. After
 * that the distance between the two remembered points shows how far a joint has been pulled apart.
 * The determinism test runs the same ragdoll with loose debris in two separate runtimes and
 * compares the final poses.
 */
#include <Engine/Physics/Joints.h>

#include <cmath>
#include <string>
#include <vector>

#include "PhysicsFixture.h"

using namespace Engine;
using namespace PhysicsTesting;

namespace {

// A limp body of seven jointed parts, standing with its feet 1.15 below origin, animated
// (kinematic) until TurnLimp.
struct Ragdoll {
    // One joint with what is needed to measure it later: the joint gives the anchor on its own
    // part, the other two fields give the same point on the part it is tied to.
    struct Tie {
        Joint* joint;
        SceneObject* connected;
        Vector3 connectedAnchor;  // where the anchor sat on the connected part when it was built
    };
    // In the order of building: pelvis, chest, head, then thigh and shin of the left and of the
    // right side. TurnLimp and the tests take the chest as index 1, so new parts must not be put
    // before it.
    std::vector<Rigidbody*> parts;
    std::vector<Collider*> colliders;
    std::vector<Tie> ties;

    Rigidbody& Part(Scene& scene, const std::string& name, Vector3 position) {
        SceneObject& o = scene.CreateObject(name);
        o.transform().SetPosition(position);
        auto& body = o.AddComponent<Rigidbody>();
        body.SetIsKinematic(true);
        parts.push_back(&body);
        return body;
    }
    void Box(Rigidbody& part, Vector3 size) {
        auto& c = part.sceneObject().AddComponent<BoxCollider>();
        c.SetSize(size);
        colliders.push_back(&c);
    }
    void Capsule(Rigidbody& part, float radius, float height) {
        auto& c = part.sceneObject().AddComponent<CapsuleCollider>();
        c.SetRadius(radius);
        c.SetHeight(height);
        colliders.push_back(&c);
    }
    // Both parts must already stand in their built pose, because the anchor is turned into a world
    // point here and that point is stored in the other part's space. The chest's anchor (0, -0.25,
    // 0) lies 0.2 above origin, so on the pelvis it is (0, 0.2, 0).
    template <class J>
    J& Tie(Rigidbody& part, Rigidbody& to, Vector3 anchor, Vector3 axis) {
        auto& j = part.sceneObject().AddComponent<J>();
        j.SetConnectedBody(&to);
        j.SetAnchor(anchor);
        j.SetAxis(axis);
        const Vector3 world = part.transform().TransformPoint(anchor);
        ties.push_back({&j, &to.sceneObject(), to.transform().InverseTransformPoint(world)});
        return j;
    }

    // Anchors sit where the parts end: the neck at 0.7 is the top of the chest (0.45 + 0.25), the
    // hips at -0.15 the underside of the pelvis, the knees at -0.65 the lower end of the thighs. A
    // change to a size or position has to be carried over to the anchors.
    Ragdoll(Scene& scene, Vector3 origin) {
        Rigidbody& pelvis = Part(scene, "pelvis", origin);
        Box(pelvis, Vector3(0.5f, 0.3f, 0.3f));
        Rigidbody& chest = Part(scene, "chest", origin + Vector3(0, 0.45f, 0));
        Box(chest, Vector3(0.5f, 0.5f, 0.3f));
        Tie<ConeTwistJoint>(chest, pelvis, Vector3(0, -0.25f, 0), Vector3(0, 1, 0)).SetLimits(30, 30, 20);
        Rigidbody& head = Part(scene, "head", origin + Vector3(0, 0.9f, 0));
        auto& skull = head.sceneObject().AddComponent<SphereCollider>();
        skull.SetRadius(0.15f);
        colliders.push_back(&skull);
        Tie<ConeTwistJoint>(head, chest, Vector3(0, -0.2f, 0), Vector3(0, 1, 0)).SetLimits(40, 40, 40);
        for (float side : {-0.15f, 0.15f}) {
            Rigidbody& thigh =
                Part(scene, side < 0 ? "left thigh" : "right thigh", origin + Vector3(side, -0.4f, 0));
            Capsule(thigh, 0.08f, 0.5f);
            Tie<ConeTwistJoint>(thigh, pelvis, Vector3(0, 0.25f, 0), Vector3(0, -1, 0)).SetLimits(60, 30, 10);
            Rigidbody& shin =
                Part(scene, side < 0 ? "left shin" : "right shin", origin + Vector3(side, -0.9f, 0));
            Capsule(shin, 0.07f, 0.5f);
            auto& knee = Tie<HingeJoint>(shin, thigh, Vector3(0, 0.25f, 0), Vector3(1, 0, 0));
            knee.SetUseLimits(true);
            // With zero at one end of the range, the knee bends from straight in one direction
            // only.
            knee.SetLimits(-120, 0);
        }
    }

    // Frees all the parts before the push, so that the chest turns as a simulated body tied to
    // others that can move.
    void TurnLimp() {
        for (Rigidbody* part : parts) part->SetIsKinematic(false);
        parts[1]->SetAngularVelocity(
            Vector3(1.5f, 0, 0.5f));  // so that it falls over, not down its own length
    }
    // The largest world distance between the two sides of a joint, zero while all of them hold
    // exactly.
    float WorstTear() const {
        float worst = 0.f;
        for (const auto& t : ties) {
            const Vector3 own = t.joint->transform().TransformPoint(t.joint->anchor());
            const Vector3 theirs = t.connected->transform().TransformPoint(t.connectedAnchor);
            worst = std::max(worst, glm::length(own - theirs));
        }
        return worst;
    }
};

TEST_F(PhysicsTest, RagdollDroppedOnABoxSettlesInOnePiece) {
    Box("roof", Vector3(0.f), Vector3(6, 1, 6));  // top at 0.5
    Ragdoll doll(scene, Vector3(0.2f, 3.f, -0.1f));
    // Still kinematic here, so the doll starts its fall from the built pose, with its feet at 1.85
    // above a roof at 0.5.
    Steps(5);
    doll.TurnLimp();
    float worstTear = 0.f;
    float lowest = 10.f;
    for (int i = 0; i < 200; ++i) {  // four seconds
        Steps(1);
        // Taken after every step, so a joint that opens on impact and closes again is still
        // noticed.
        worstTear = std::max(worstTear, doll.WorstTear());
        for (const Collider* c : doll.colliders) lowest = std::min(lowest, c->bounds().min().y);
    }
    // It fell over: the chest is low, not upright above the pelvis.
    EXPECT_LT(doll.parts[1]->position().y, 1.2f);
    // The run ends with the doll nearly still, and the centre of each part has to be above the
    // roof's top.
    for (const Rigidbody* part : doll.parts) {
        EXPECT_LT(glm::length(part->velocity()), 0.05f) << part->sceneObject().name();
        EXPECT_LT(glm::length(part->angularVelocity()), 0.1f) << part->sceneObject().name();
        EXPECT_GT(part->position().y, 0.5f) << part->sceneObject().name() << " went into the roof";
    }
    // Limbs sink in a little as they hit (a few centimetres of a roof one unit thick), never through.
    EXPECT_GT(lowest, 0.4f);
    EXPECT_LT(worstTear, 0.05f);
}

TEST_F(PhysicsTest, HingeTiedToTheWorldSwingsAboutItsAxleAndStaysOnIt) {
    // A door hanging on a hinge at its top edge, pushed: it swings about x and nowhere else.
    SceneObject& door = Object("door", Vector3(0, 4, 0));
    door.AddComponent<BoxCollider>().SetSize(Vector3(0.1f, 1.f, 1.f));
    auto& body = door.AddComponent<Rigidbody>();
    // No connected body is set, so the anchor is held at a fixed point of the world: (0, 4.5, 0),
    // half a unit above the door's centre.
    auto& hinge = door.AddComponent<HingeJoint>();
    hinge.SetAnchor(Vector3(0, 0.5f, 0));
    hinge.SetAxis(Vector3(0, 0, 1));
    Steps(1);
    body.SetAngularVelocity(Vector3(0, 0, 3));
    // A turn of 3 about z at 0.5 below the axle moves the centre at 3 * 0.5 = 1.5 along x. Any
    // other speed would contradict the hinge at the start.
    body.SetVelocity(Vector3(1.5f, 0, 0));  // the centre, half a unit below the axle, goes with the turn
    float swing = 0.f;
    for (int i = 0; i < 100; ++i) {
        Steps(1);
        const Vector3 top = door.transform().TransformPoint(Vector3(0, 0.5f, 0));
        // The anchor point must stay put while the door swings; the check on swing below makes
        // sure that it moved at all.
        EXPECT_LT(glm::length(top - Vector3(0, 4.5f, 0)), 0.02f) << "step " << i;
        EXPECT_NEAR(door.transform().position().z, 0.f, 1e-3f);
        swing = std::max(swing, std::fabs(door.transform().position().x));
    }
    EXPECT_GT(swing, 0.2f);
}

// Everything the step depends on, twice over: the same scene and inputs give the same poses, to
// the last bit.
std::vector<float> PosesAfterATumble() {
    // A runtime for each call, so the second tumble starts without bodies or contacts from the
    // first.
    Runtime runtime;
    Scene& scene = runtime.scenes().persistentScene();
    auto& roof = scene.CreateObject("roof").AddComponent<BoxCollider>();
    roof.SetSize(Vector3(8, 1, 8));
    Ragdoll doll(scene, Vector3(0, 3, 0));
    std::vector<Rigidbody*> debris;
    for (int i = 0; i < 6; ++i) {
        SceneObject& piece = scene.CreateObject("debris");
        piece.transform().SetPosition(Vector3(-1.5f + 0.6f * static_cast<float>(i), 2.f + 0.3f * i, 1.f));
        piece.AddComponent<BoxCollider>().SetSize(Vector3(0.4f, 0.2f, 0.3f));
        auto& body = piece.AddComponent<Rigidbody>();
        // Each piece gets its own velocity and spin, so that the pieces tumble differently and
        // errors in the order of solving have a chance to show.
        body.SetVelocity(Vector3(0.5f * i, 1.f, -0.3f * i));
        body.SetAngularVelocity(Vector3(2.f, 1.f - i, 0.5f));
        debris.push_back(&body);
    }
    for (int i = 0; i < 120; ++i) {
        // The debris falls from the first frame, while the doll is held for ten frames and then
        // joins in.
        if (i == 10) doll.TurnLimp();
        runtime.RunFrame(runtime.time().fixedDeltaTime);
    }
    std::vector<float> poses;
    auto add = [&](const Rigidbody* b) {
        const Vector3 p = b->position();
        const Quaternion q = b->rotation();
        // Seven values a body, the ragdoll's parts first and the debris after: value 50 is the y
        // position of the first piece of debris (50 = 7 * 7 + 1).
        poses.insert(poses.end(), {p.x, p.y, p.z, q.w, q.x, q.y, q.z});
    };
    for (const Rigidbody* b : doll.parts) add(b);
    for (const Rigidbody* b : debris) add(b);
    return poses;
}

TEST(PhysicsDeterminism, TheSameTumbleTwiceEndsInTheSamePoses) {
    const std::vector<float> first = PosesAfterATumble();
    const std::vector<float> second = PosesAfterATumble();
    ASSERT_EQ(first.size(), second.size());
    // Compared without tolerance, since the slightest difference would grow in a longer run.
    for (std::size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i], second[i]) << "value " << i;
}

}  // namespace
