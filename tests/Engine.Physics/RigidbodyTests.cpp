/*
 * Drives single bodies through landing, sliding, pushing, sleeping and falling, and compares where
 * they end with values worked out from their sizes and from simple mechanics. A test typically
 * builds a small scene, advances it by fixed steps of 0.02 seconds and then reads the transform,
 * into which the step writes the body's pose. Some tests change a body halfway, such as releasing
 * a kinematic one or destroying its support, because the change has to reach a simulation that is
 * already running. Setters are tested both for refusing bad values and for leaving the body as it
 * was.
 */
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <ostream>
#include <stdexcept>

#include "PhysicsFixture.h"

using namespace Engine;
using namespace PhysicsTesting;

namespace {

struct LandingCase {
    const char* name;
    std::function<void(SceneObject&)> shape;  // adds the limp body's colliders
    float restingHeight;                      // of the object, on a roof whose top is at 0.5
};
// Found by GoogleTest when it prints a parameter, so a failure shows the name of the case.
void PrintTo(const LandingCase& c, std::ostream* os) { *os << c.name; }

class LandingTest : public PhysicsTest, public ::testing::WithParamInterface<LandingCase> {};

// Holds the body kinematic at 6, releases it, and lets it land and settle. The fall takes about
// one second, some 50 of the 150 steps, and the rest is time to come to rest. A second stretch of
// 120 steps then looks for slow sinking or jitter, which a single reading at the end would miss.
TEST_P(LandingTest, LimpBodyDropsOntoTheRoofAndStaysThere) {
    const LandingCase& c = GetParam();
    Box("roof", Vector3(0.f), Vector3(10, 1, 10));
    SceneObject& body = Object("body", Vector3(0.3f, 6, -0.2f));
    c.shape(body);
    auto& rb = body.AddComponent<Rigidbody>();
    rb.SetIsKinematic(true);  // animated until the run ends
    Steps(10);
    EXPECT_FLOAT_EQ(body.transform().position().y, 6.f);
    rb.SetIsKinematic(false);  // goes limp
    Steps(150);
    const Vector3 settled = body.transform().position();
    EXPECT_NEAR(settled.y, c.restingHeight, 2e-3f);
    // A body that can turn meets the roof at one point first and rocks a little before it rests.
    EXPECT_NEAR(settled.x, 0.3f, 5e-3f);
    EXPECT_NEAR(settled.z, -0.2f, 5e-3f);
    // No sinking and no jitter afterwards.
    float lowest = settled.y;
    float highest = settled.y;
    for (int i = 0; i < 120; ++i) {
        Steps(1);
        lowest = std::min(lowest, body.transform().position().y);
        highest = std::max(highest, body.transform().position().y);
    }
    EXPECT_LT(highest - lowest, 1e-4f);
    EXPECT_LT(glm::length(rb.velocity()), 1e-3f);
}

// Each resting height is the roof's top at 0.5 plus the distance from the object's origin down to
// the lowest point of its shape. The box 0.6 high gives 0.5 + 0.3 = 0.8, and the upright capsule
// 0.5 + 1 = 1.5 where the lying one has only its radius below it.
INSTANTIATE_TEST_SUITE_P(
    Shapes, LandingTest,
    ::testing::Values(
        LandingCase{"Sphere", [](SceneObject& o) { o.AddComponent<SphereCollider>().SetRadius(0.5f); }, 1.f},
        LandingCase{"Box", [](SceneObject& o) { o.AddComponent<BoxCollider>().SetSize(Vector3(1, 0.6f, 1)); },
                    0.8f},
        LandingCase{"TurnedBox",
                    [](SceneObject& o) {
                        // A turn about the vertical axis leaves the height as it is, so this case
                        // rests as high as an unturned box would.
                        o.transform().SetLocalEulerAngles(Vector3(0, 30, 0));
                        o.AddComponent<BoxCollider>();
                    },
                    1.f},
        LandingCase{"UprightCapsule", [](SceneObject& o) { o.AddComponent<CapsuleCollider>(); }, 1.5f},
        LandingCase{"LyingCapsule", [](SceneObject& o) { o.AddComponent<CapsuleCollider>().SetDirection(2); },
                    1.f},
        LandingCase{"PartsOnChildren",
                    [](SceneObject& o) {
                        // A body whose colliders sit on child objects: a seat whose underside is 1.2
                        // below the body's origin, and a ball above it that the seat carries.
                        auto& seat = o.CreateChild("seat").AddComponent<BoxCollider>();
                        // Underside at -1 - 0.2 = -1.2, hence a resting height of 0.5 + 1.2 = 1.7.
                        seat.transform().SetLocalPosition(Vector3(0, -1.f, 0));
                        seat.SetSize(Vector3(1.f, 0.4f, 1.f));
                        auto& ball = o.CreateChild("ball").AddComponent<SphereCollider>();
                        ball.transform().SetLocalPosition(Vector3(0, 0.5f, 0));
                        ball.SetRadius(0.3f);
                    },
                    1.7f}),
    [](const ::testing::TestParamInfo<LandingCase>& info) { return std::string(info.param.name); });

// From 3 a single step would carry the ball to about -3, and checking for overlap only at the ends
// of the step would never see the roof. It has to be stopped on the way and come to rest at 0.05 +
// 0.25 = 0.3.
TEST_F(PhysicsTest, FastBodyDoesNotPassThroughAThinRoof) {
    Box("roof", Vector3(0.f), Vector3(10, 0.1f, 10));
    SceneObject& body = Object("body", Vector3(0, 3, 0));
    body.AddComponent<SphereCollider>().SetRadius(0.25f);
    body.AddComponent<Rigidbody>().SetVelocity(Vector3(0, -300, 0));  // six units per step
    Steps(30);
    EXPECT_NEAR(body.transform().position().y, 0.3f, 1e-3f);
}

TEST_F(PhysicsTest, KinematicBodiesStayAndBodiesWithoutGravityKeepTheirSpeed) {
    SceneObject& held = Object("held", Vector3(0, 5, 0));
    held.AddComponent<Rigidbody>().SetIsKinematic(true);
    SceneObject& drifter = Object("drifter");
    auto& drift = drifter.AddComponent<Rigidbody>();
    drift.SetUseGravity(false);
    drift.SetVelocity(Vector3(2, 0, 0));
    // Needs no collider to fall. If each step updates the speed before the position, 50 steps give
    // 5.003 instead of the exact 4.905, which is why the check below allows 0.15.
    SceneObject& faller = Object("faller");
    faller.AddComponent<Rigidbody>();
    Steps(50);  // one second
    ExpectNear(held.transform().position(), Vector3(0, 5, 0), 1e-6f);
    ExpectNear(drifter.transform().position(), Vector3(2, 0, 0), 1e-3f);
    // Free fall over one second in steps: about half of g.
    EXPECT_NEAR(faller.transform().position().y, -0.5f * 9.81f, 0.15f);
}

// The collider is there and the roof is solid; only the body's own switch lets it through. Free
// fall for 1.2 seconds covers about 7 units, far past the limit of -2.
TEST_F(PhysicsTest, BodyWithCollisionsOffFallsThroughTheRoof) {
    Box("roof", Vector3(0.f), Vector3(10, 1, 10));
    SceneObject& body = Object("body", Vector3(0, 2, 0));
    body.AddComponent<SphereCollider>();
    body.AddComponent<Rigidbody>().SetDetectCollisions(false);
    Steps(60);
    EXPECT_LT(body.transform().position().y, -2.f);
}

// Here the body collides as usual and it is the volume that does not hold it.
TEST_F(PhysicsTest, TriggersDoNotHoldBodiesUp) {
    Box("volume", Vector3(0.f), Vector3(10, 1, 10)).SetIsTrigger(true);
    SceneObject& body = Object("body", Vector3(0, 2, 0));
    body.AddComponent<SphereCollider>();
    body.AddComponent<Rigidbody>();
    Steps(60);
    EXPECT_LT(body.transform().position().y, -2.f);
}

TEST_F(PhysicsTest, FrictionStopsASlidingBody) {
    Box("roof", Vector3(0.f), Vector3(100, 1, 10));
    SceneObject& body = Object("body", Vector3(0, 1, 0));
    body.AddComponent<BoxCollider>();
    auto& rb = body.AddComponent<Rigidbody>();
    // With the expected friction of 0.6 it stops after 3 / (0.6 * 9.81), about half a second or 26
    // steps, having slid about 0.76 units. The 100 steps leave ample time.
    rb.SetVelocity(Vector3(3, 0, 0));
    Steps(100);
    EXPECT_LT(std::fabs(rb.velocity().x), 1e-4f);
    // Coulomb friction stops it after v² / (2 µ g).
    const float expected = 9.f / (2.f * 0.6f * 9.81f);
    EXPECT_NEAR(body.transform().position().x, expected, 0.1f * expected);
    EXPECT_NEAR(body.transform().position().y, 1.f, 1e-3f);
}

// Both are bodies, so both fall by simulation while the child also hangs below the parent's
// transform. If the parent's movement were added to the child's own, the child would drop twice as
// far and the offset of one unit would not hold.
TEST_F(PhysicsTest, ChildBodyFallsOnItsOwnNotAlsoWithItsParent) {
    SceneObject& parent = Object("parent", Vector3(0, 10, 0));
    parent.AddComponent<Rigidbody>();
    SceneObject& child = parent.CreateChild("child");
    child.transform().SetLocalPosition(Vector3(1, 0, 0));
    child.AddComponent<Rigidbody>();
    Steps(25);
    const Vector3 p = parent.transform().position();
    const Vector3 c = child.transform().position();
    EXPECT_LT(p.y, 9.f);
    EXPECT_NEAR(c.y, p.y, 1e-4f);
    EXPECT_NEAR(c.x - p.x, 1.f, 1e-4f);
}

TEST_F(PhysicsTest, ForcesAndDrag) {
    SceneObject& object = Object("body");
    auto& rb = object.AddComponent<Rigidbody>();
    rb.SetUseGravity(false);
    rb.SetMass(2.f);
    // An impulse is divided by the mass and shows in the velocity at once: 4 / 2 = 2. The velocity
    // change after it ignores the mass and adds exactly 1.
    rb.AddForce(Vector3(4, 0, 0), ForceMode::Impulse);
    ExpectNear(rb.velocity(), Vector3(2, 0, 0), 1e-6f);
    rb.AddForce(Vector3(1, 0, 0), ForceMode::VelocityChange);
    ExpectNear(rb.velocity(), Vector3(3, 0, 0), 1e-6f);
    // A plain force acts over the next step instead: 100 * 0.02 / 2 = 1.
    rb.AddForce(Vector3(0, 100, 0));  // over one 0.02 s step: +1 unit/s for mass 2
    Steps(1);
    ExpectNear(rb.velocity(), Vector3(3, 1, 0), 1e-4f);
    Steps(1);
    ExpectNear(rb.velocity(), Vector3(3, 1, 0), 1e-4f);  // a force lasts one step
    rb.SetDrag(5.f);
    // One second at a drag of 5 leaves roughly 3 * e^-5, about 0.02, of the speed along x.
    Steps(50);
    EXPECT_LT(rb.velocity().x, 0.1f);

    rb.SetIsKinematic(true);
    // Set to zero first, so that the exact comparison shows whether the kinematic body took up the
    // velocity change.
    rb.SetVelocity(Vector3(0.f));
    rb.AddForce(Vector3(10, 0, 0), ForceMode::VelocityChange);
    ExpectNear(rb.velocity(), Vector3(0.f), 0.f);

    EXPECT_THROW(rb.SetMass(0.f), std::invalid_argument);
    EXPECT_THROW(rb.SetDrag(-1.f), std::invalid_argument);
    // The refused mass of 0 has not replaced the one set earlier.
    EXPECT_FLOAT_EQ(rb.mass(), 2.f);
}

// Runs a stack of two crates and two separate balls in one scene, far enough apart not to meet.
// Both balls fall from the same height onto the same roof, so only the ball's own bounciness can
// make the difference; the roof keeps its default.
TEST_F(PhysicsTest, SimulatedBodiesCollideWithEachOtherAndBounceAsBouncyAsTheBouncierSide) {
    Box("roof", Vector3(0.f), Vector3(10, 1, 10));
    // A crate dropped on a crate comes to rest on top of it.
    SceneObject& lower = Object("lower", Vector3(0, 1.5f, 0));
    lower.AddComponent<BoxCollider>();
    lower.AddComponent<Rigidbody>();
    SceneObject& upper = Object("upper", Vector3(0.1f, 4, 0));
    upper.AddComponent<BoxCollider>();
    upper.AddComponent<Rigidbody>();
    // A bouncy ball beside them comes back up; a dead one does not.
    SceneObject& bouncy = Object("bouncy", Vector3(3, 3, 0));
    bouncy.AddComponent<SphereCollider>().SetBounciness(0.8f);
    auto& bouncyBody = bouncy.AddComponent<Rigidbody>();
    SceneObject& dead = Object("dead", Vector3(-3, 3, 0));
    dead.AddComponent<SphereCollider>();
    auto& deadBody = dead.AddComponent<Rigidbody>();
    float bouncyUp = 0.f;
    float deadUp = 0.f;
    for (int i = 0; i < 150; ++i) {
        Steps(1);
        // The highest upward speed is kept over the whole run, as the bounces may be over by the
        // last step.
        bouncyUp = std::max(bouncyUp, bouncyBody.velocity().y);
        deadUp = std::max(deadUp, deadBody.velocity().y);
    }
    // The roof's top at 0.5 plus half a crate gives 1, and the crate above rests one unit higher.
    EXPECT_NEAR(lower.transform().position().y, 1.f, 0.02f);
    EXPECT_NEAR(upper.transform().position().y, 2.f, 0.03f);
    EXPECT_GT(bouncyUp, 1.5f);
    EXPECT_LT(deadUp, 0.5f);
    EXPECT_THROW(bouncy.GetComponent<SphereCollider>()->SetBounciness(1.5f), std::invalid_argument);
}

TEST_F(PhysicsTest, AKinematicBodyPushesWhatIsInItsWayAndIsNotPushedBack) {
    // Moves its object by 0.05 in each fixed update, by way of the transform and not through the
    // body.
    struct Slide : Behaviour {
        void FixedUpdate() override {
            transform().SetPosition(transform().position() + Vector3(0.05f, 0, 0));
        }
    };
    Box("roof", Vector3(0.f), Vector3(20, 1, 4));
    SceneObject& crate = Object("crate", Vector3(0, 1, 0));
    crate.AddComponent<BoxCollider>();
    crate.AddComponent<Rigidbody>();
    // Its lower edge is at 1.1 - 0.6 = 0.5, level with the roof, so the crate cannot get under it.
    SceneObject& plough = Object("plough", Vector3(-3, 1.1f, 0));
    plough.AddComponent<BoxCollider>().SetSize(Vector3(0.5f, 1.2f, 3));
    plough.AddComponent<Rigidbody>().SetIsKinematic(true);
    plough.AddComponent<Slide>();
    Steps(100);
    const float ploughX = plough.transform().position().x;
    // 99 moves within the 100 steps: -3 + 4.95 = 1.95.
    EXPECT_NEAR(ploughX, -3.f + 0.05f * 99, 1e-4f);  // where its own motion took it, nothing else
    // The crate went ahead of the plough, never through it.
    EXPECT_GT(crate.transform().position().x, ploughX + 0.7f);
    EXPECT_GT(crate.transform().position().x, 1.f);
}

// Each call must throw and leave nothing behind. The same body is used for all of them and
// simulated afterwards, because a value that slipped in would spread through the next steps.
TEST_F(PhysicsTest, BodySettersRefuseValuesThatAreNotFinite) {
    SceneObject& object = Object("body", Vector3(1, 2, 3));
    auto& rb = object.AddComponent<Rigidbody>();
    rb.SetUseGravity(false);
    rb.SetVelocity(Vector3(1, 0, 0));
    const float nan = std::nanf("");
    const float inf = std::numeric_limits<float>::infinity();
    const struct {
        const char* what;
        std::function<void()> call;
    } cases[] = {
        {"velocity", [&] { rb.SetVelocity(Vector3(nan, 0, 0)); }},
        {"infinite velocity", [&] { rb.SetVelocity(Vector3(0, inf, 0)); }},
        {"angular velocity", [&] { rb.SetAngularVelocity(Vector3(0, 0, nan)); }},
        {"position", [&] { rb.SetPosition(Vector3(nan)); }},
        {"rotation", [&] { rb.SetRotation(Quaternion(nan, 0, 0, 0)); }},
        {"zero rotation", [&] { rb.SetRotation(Quaternion(0, 0, 0, 0)); }},
        {"force", [&] { rb.AddForce(Vector3(inf, 0, 0)); }},
        {"impulse adding up to infinity",
         [&] {
             // The impulse is finite by itself, but 3e38 / 1e-3 is beyond the largest float, so
             // the resulting velocity has to be checked and not only the argument. The small mass
             // stays set, which does not matter to a body that drifts without forces.
             rb.SetMass(1e-3f);
             rb.AddForce(Vector3(3e38f, 0, 0), ForceMode::Impulse);
         }},
        {"angular drag", [&] { rb.SetAngularDrag(nan); }},
        {"sleep threshold", [&] { rb.SetSleepThreshold(nan); }},
        {"negative sleep threshold", [&] { rb.SetSleepThreshold(-0.1f); }},
    };
    for (const auto& c : cases) EXPECT_THROW(c.call(), std::invalid_argument) << c.what;
    // Nothing was poisoned: the body goes on as it was.
    Steps(50);
    // One second at 1 unit per second takes x from 1 to 2.
    ExpectNear(object.transform().position(), Vector3(2, 2, 3), 0.02f);
    ExpectNear(rb.velocity(), Vector3(1, 0, 0), 1e-3f);
}

// A sleeping body is not simulated, so it would stay hanging in the air unless the removal of its
// support wakes it. The 30 steps are enough for a fall of about 1.8 units from its rest at 1.
TEST_F(PhysicsTest, ABodyAsleepOnARoofFallsWhenTheRoofGoes) {
    auto& roof = Box("roof", Vector3(0.f), Vector3(4, 1, 4));
    SceneObject& crate = Object("crate", Vector3(0, 1, 0));
    crate.AddComponent<BoxCollider>();
    auto& rb = crate.AddComponent<Rigidbody>();
    Steps(200);
    ASSERT_TRUE(rb.IsSleeping());
    Destroy(roof.sceneObject());
    Steps(30);
    EXPECT_FALSE(rb.IsSleeping());
    EXPECT_LT(crate.transform().position().y, 0.f);
}

// A body drifting at 0.2 units per second is awake under the first threshold and falls asleep, and
// stops, once its threshold is raised above that speed, also when raised after it has been moving.
TEST_F(PhysicsTest, ABodySlowerThanItsSleepThresholdFallsAsleepAndStops) {
    for (const float threshold : {0.1f, 0.3f}) {
        SCOPED_TRACE(threshold);
        SceneObject& drifter = Object("drifter", Vector3(0, 5, 0));
        drifter.AddComponent<SphereCollider>();
        auto& rb = drifter.AddComponent<Rigidbody>();
        rb.SetUseGravity(false);
        rb.SetVelocity(Vector3(0.2f, 0, 0));
        // Lets the body move under the default threshold first, so that the new one reaches a body
        // already in the simulation.
        Steps(5);
        rb.SetSleepThreshold(threshold);
        EXPECT_EQ(rb.sleepThreshold(), threshold);
        Steps(150);
        if (threshold < 0.2f) {
            EXPECT_FALSE(rb.IsSleeping());
            // Below its speed the threshold must not slow the body either.
            ExpectNear(rb.velocity(), Vector3(0.2f, 0, 0), 1e-3f);
        } else {
            EXPECT_TRUE(rb.IsSleeping());
            const Vector3 at = drifter.transform().position();
            Steps(20);
            // Compared exactly: a sleeping body may not creep at all.
            EXPECT_EQ(drifter.transform().position(), at);
        }
        Destroy(drifter);
        // Carries the removal through, so that the next round does not start inside the old
        // drifter.
        Steps(1);
    }
}

// The lookup goes up from the collider's object and passes over disabled bodies: inner first, then
// outer, then none, which gives null. No step is run in between, so the answer has to follow
// SetEnabled at once.
TEST_F(PhysicsTest, ColliderBelongsToTheNearestEnabledBody) {
    SceneObject& root = Object("root");
    auto& outer = root.AddComponent<Rigidbody>();
    SceneObject& arm = root.CreateChild("arm");
    auto& inner = arm.AddComponent<Rigidbody>();
    auto& hand = arm.CreateChild("hand").AddComponent<SphereCollider>();
    EXPECT_EQ(hand.attachedRigidbody(), &inner);
    inner.SetEnabled(false);
    EXPECT_EQ(hand.attachedRigidbody(), &outer);
    outer.SetEnabled(false);
    EXPECT_EQ(hand.attachedRigidbody(), nullptr);
}

}  // namespace

// The step writes each falling body's pose into its transform; that write must not hide a move by
// the scene afterwards, nor leave behind what hangs below a body (here a trigger, which Bullet does
// not carry along).
TEST_F(PhysicsTest, AFallingBodyTakesTheScenesMovesAndCarriesWhatHangsBelowIt) {
    SceneObject& debris = Object("debris", Vector3(0, 50, 0));
    // Debris has nothing below it and carrier has a child, so the two cover a body alone and a
    // body whose pose must be passed on to children. With the same start height they must fall
    // equally far.
    debris.AddComponent<Rigidbody>().SetDetectCollisions(false);
    SceneObject& carrier = Object("carrier", Vector3(20, 50, 0));
    carrier.AddComponent<Rigidbody>();
    SceneObject& sensor = carrier.CreateChild("sensor");
    auto& trigger = sensor.AddComponent<BoxCollider>();
    trigger.SetIsTrigger(true);
    Steps(30);
    const float fallen = carrier.transform().position().y;
    ASSERT_LT(fallen, 49.f);
    EXPECT_NEAR(debris.transform().position().y, fallen, 1e-4f);
    // Queries between steps find the trigger where its body has taken it.
    const auto hits = Physics::SphereCastAll(Vector3(20, 60, 0), 0.25f, Vector3(0, -1, 0), 100.f,
                                             Physics::QueryTriggerInteraction::Collide);
    // The trigger is the only collider in the scene, and it is found only because the query asks
    // for triggers.
    ASSERT_EQ(hits.size(), 1u);
    // The sphere starts at 60 and stops when its lowest point meets the trigger's top, half a unit
    // above the body. With the body at 48.2 that is 60 - 48.2 - 0.5 - 0.25 = 11.05.
    EXPECT_NEAR(hits[0].distance, 60.f - fallen - 0.5f - 0.25f, 1e-3f);

    // Moves a body in mid-fall. Even with the roughly 6 units per second gained so far, one step
    // takes it down only about 0.12, so a height below 99 would mean that the old pose had won.
    debris.transform().SetPosition(Vector3(5, 100, 0));
    Steps(1);
    EXPECT_NEAR(debris.transform().position().x, 5.f, 1e-4f);
    EXPECT_GT(debris.transform().position().y, 99.f) << "the step starts from where the scene put it";
}
