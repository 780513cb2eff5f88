/*
 * Casts spheres downward through small scenes and checks which colliders are hit, in what order
 * and at what distance, point and normal. Fixture helpers build the scene, SphereCastAll queries
 * it, and NamesOf turns the hits into names to compare; the shape cases share one parameterised
 * test fed by HitCase rows. Other tests edit colliders between casts, compare 600 random boxes
 * with a formula, or try bad arguments and layer masks. The last two tests use no fixture, since
 * they watch a physics world come and go with its Runtime.
 */
#include <Engine/Random.h>
#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <ostream>
#include <stdexcept>
#include <vector>

#include "PhysicsFixture.h"

using namespace Engine;
using namespace PhysicsTesting;
using ::testing::ElementsAre;

namespace {

const Vector3 kDown(0.f, -1.f, 0.f);

// Keeps the order of the hits, so comparing with ElementsAre checks the sorting as well as the set
// of colliders.
std::vector<std::string> NamesOf(const std::vector<Physics::RaycastHit>& hits) {
    std::vector<std::string> names;
    for (const auto& h : hits) names.push_back(h.collider->sceneObject().name());
    return names;
}

using SphereCastTest = PhysicsTest;

TEST_F(SphereCastTest, HitsComeNearestFirstAndSkipDisabledCollidersAndInactiveObjects) {
    // Created out of order, so the result must really be sorted.
    Box("c", Vector3(0, -8, 0), Vector3(4, 1, 4));
    auto& b = Box("b", Vector3(0, -5, 0), Vector3(4, 1, 4));
    Box("a", Vector3(0, -2, 0), Vector3(4, 1, 4));
    auto& d = Box("d", Vector3(0, -11, 0), Vector3(4, 1, 4));
    SceneObject& parent = Object("parent");
    auto& e = parent.CreateChild("e").AddComponent<BoxCollider>();
    e.transform().SetPosition(Vector3(0, -14, 0));
    e.SetSize(Vector3(4, 1, 4));

    // Three ways to be out of a query: the collider is disabled, its object is inactive, or an
    // ancestor is inactive.
    b.SetEnabled(false);
    d.sceneObject().SetActive(false);
    parent.SetActive(false);

    auto hits = Physics::SphereCastAll(Vector3(0.f), 0.5f, kDown, 100.f);
    ASSERT_THAT(NamesOf(hits), ElementsAre("a", "c"));
    EXPECT_NEAR(hits[0].distance, 1.0f, 1e-4f);  // top at -1.5, sphere bottom at -0.5
    EXPECT_NEAR(hits[1].distance, 7.0f, 1e-4f);

    b.SetEnabled(true);
    d.sceneObject().SetActive(true);
    parent.SetActive(true);
    // Switching the three back on must restore them at their sorted places. In the short cast that
    // follows, b lies at 4.5 - 0.5 = 4.0, exactly the limit, and still counts; c at 7 does not.
    EXPECT_THAT(NamesOf(Physics::SphereCastAll(Vector3(0.f), 0.5f, kDown, 100.f)),
                ElementsAre("a", "b", "c", "d", "e"));
    // Only what lies within the distance.
    EXPECT_THAT(NamesOf(Physics::SphereCastAll(Vector3(0.f), 0.5f, kDown, 4.f)), ElementsAre("a", "b"));
}

struct HitCase {
    // Becomes the last part of the test's name, so it must be unique in the table and hold just
    // letters, digits and underscores.
    const char* name;
    // Run inside the test body, because the table is made before there is a fixture to build the
    // collider in.
    std::function<Collider&(PhysicsTest&)> build;
    float radius;
    float maxDistance;
    bool hits;
    // Travel of the sphere's centre until contact, not the distance to the contact point: for
    // BoxFace the point is 4 below the origin, yet this is 3.5. Not read when hits is false, like
    // point and normal.
    float distance;
    Vector3 point;
    Vector3 normal;
};
// GoogleTest finds this by argument-dependent lookup; without it a failure would show the raw
// bytes of the struct.
void PrintTo(const HitCase& c, std::ostream* os) { *os << c.name; }

class SphereCastHitTest : public PhysicsTest, public ::testing::WithParamInterface<HitCase> {};

TEST_P(SphereCastHitTest, DistancePointAndNormal) {
    const HitCase& c = GetParam();
    Collider& target = c.build(*this);
    // Tripling the direction must change neither the reported distance nor the reach. If the reach
    // grew with it, BoxBeyondDistance, which needs 3.5 and is allowed 3.4, would turn into a hit.
    auto hits = Physics::SphereCastAll(Vector3(0.f), c.radius, kDown * 3.f,
                                       c.maxDistance);  // direction need not be unit
    if (!c.hits) {
        EXPECT_TRUE(hits.empty());
        return;
    }
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].collider.Get(), &target);
    EXPECT_NEAR(hits[0].distance, c.distance, 1e-3f);
    ExpectNear(hits[0].point, c.point);
    ExpectNear(hits[0].normal, c.normal);
}

const float kRoot2 = std::sqrt(2.f);

// For BoxEdgeGrazed the edge is at x = 0.3, y = -4; a sphere of radius 0.5 touches it with its
// centre sqrt(0.25 - 0.09) = 0.4 above, at y = -3.6, so the distance is 3.6 and the normal (-0.3,
// 0.4) / 0.5. SphereOffCentre adds the radii: 1.5 between centres, 1.2 aside, 0.9 above, giving 5
// - 0.9 = 4.1. BoxAtExactDistance shows that the limit itself is included.
INSTANTIATE_TEST_SUITE_P(
    Shapes, SphereCastHitTest,
    ::testing::Values(
        HitCase{"BoxFace", [](PhysicsTest& t) -> Collider& { return t.Box("box", Vector3(0, -5, 0), Vector3(2)); }, 0.5f,
                100.f, true, 3.5f, Vector3(0, -4, 0), Vector3(0, 1, 0)},
        HitCase{"BoxEdgeGrazed",
                [](PhysicsTest& t) -> Collider& { return t.Box("box", Vector3(1.3f, -5, 0), Vector3(2)); }, 0.5f, 100.f,
                true, 3.6f, Vector3(0.3f, -4, 0), Vector3(-0.6f, 0.8f, 0)},
        HitCase{"BoxJustOutOfReach",
                [](PhysicsTest& t) -> Collider& { return t.Box("box", Vector3(1.6f, -5, 0), Vector3(2)); }, 0.5f, 100.f,
                false, 0, {}, {}},
        HitCase{"BoxBeyondDistance", [](PhysicsTest& t) -> Collider& { return t.Box("box", Vector3(0, -5, 0), Vector3(2)); },
                0.5f, 3.4f, false, 0, {}, {}},
        HitCase{"BoxAtExactDistance",
                [](PhysicsTest& t) -> Collider& { return t.Box("box", Vector3(0, -5, 0), Vector3(2)); }, 0.5f, 3.5f, true,
                3.5f, Vector3(0, -4, 0), Vector3(0, 1, 0)},
        HitCase{"BoxTurnedOntoItsEdge",
                [](PhysicsTest& t) -> Collider& {
                    // Turned 45 degrees about z, the box points an edge upwards at y = -5 + 1.414
                    // = -3.586; taking off the radius leaves about 3.086.
                    return t.Box("box", Vector3(0, -5, 0), Vector3(2), Vector3(0, 0, 45));
                },
                0.5f, 100.f, true, 5.f - kRoot2 - 0.5f, Vector3(0, -5.f + kRoot2, 0), Vector3(0, 1, 0)},
        HitCase{"BoxByRay", [](PhysicsTest& t) -> Collider& { return t.Box("box", Vector3(0, -5, 0), Vector3(2)); }, 0.f,
                100.f, true, 4.f, Vector3(0, -4, 0), Vector3(0, 1, 0)},
        HitCase{"SphereHeadOn", [](PhysicsTest& t) -> Collider& { return t.Sphere("ball", Vector3(0, -5, 0), 1.f); }, 0.5f,
                100.f, true, 3.5f, Vector3(0, -4, 0), Vector3(0, 1, 0)},
        HitCase{"SphereOffCentre",
                [](PhysicsTest& t) -> Collider& { return t.Sphere("ball", Vector3(1.2f, -5, 0), 1.f); }, 0.5f, 100.f, true,
                4.1f, Vector3(0.4f, -4.4f, 0), Vector3(-0.8f, 0.6f, 0)},
        HitCase{"CapsuleLyingAcross",
                [](PhysicsTest& t) -> Collider& {
                    // Height includes the round ends, so the inner segment is 4 - 2 * 0.5 = 3 long
                    // and runs from x = -1.2 to 1.8. The sweep at x = 0 meets the straight side,
                    // whose top is at -4.5.
                    auto& capsule = t.Object("capsule", Vector3(0.3f, -5, 0)).AddComponent<CapsuleCollider>();
                    capsule.SetDirection(0);
                    capsule.SetHeight(4.f);
                    capsule.SetRadius(0.5f);
                    return capsule;
                },
                0.5f, 100.f, true, 4.f, Vector3(0, -4.5f, 0), Vector3(0, 1, 0)},
        HitCase{"CapsuleEndCap",
                [](PhysicsTest& t) -> Collider& {
                    // Lying along x with its segment ending at x = 0.6: the sweep meets the round end.
                    auto& capsule = t.Object("capsule", Vector3(1.6f, -5, 0)).AddComponent<CapsuleCollider>();
                    capsule.SetDirection(0);
                    // The segment is 3 - 1 = 2 long, hence its end at x = 0.6. The two radii add
                    // up to 1, so contact comes with the sphere sqrt(1 - 0.36) = 0.8 above the
                    // segment, after 5 - 0.8 = 4.2, and the contact point is halfway between the
                    // centres.
                    capsule.SetHeight(3.f);
                    capsule.SetRadius(0.5f);
                    return capsule;
                },
                0.5f, 100.f, true, 4.2f, Vector3(0.3f, -4.6f, 0), Vector3(-0.6f, 0.8f, 0)}),
    [](const ::testing::TestParamInfo<HitCase>& info) { return std::string(info.param.name); });

TEST_F(SphereCastTest, CollidersOverlappingAtTheStartAreReportedAtDistanceZero) {
    Box("inside", Vector3(0.f), Vector3(2));           // holds the origin
    Box("touching", Vector3(1.8f, 0, 0), Vector3(2));  // its face is 0.8 away, within the radius
    Box("below", Vector3(0, -5, 0), Vector3(2));
    auto hits = Physics::SphereCastAll(Vector3(0.f), 1.f, kDown, 10.f);
    ASSERT_THAT(NamesOf(hits), ElementsAre("inside", "touching", "below"));
    EXPECT_EQ(hits[0].distance, 0.f);
    // With the sphere's centre inside the box, the point reported is that centre and the normal is
    // the reverse of the cast direction. For the box merely touched, the point is the closest one
    // on its face.
    ExpectNear(hits[0].point, Vector3(0.f));
    EXPECT_EQ(hits[1].distance, 0.f);
    ExpectNear(hits[1].point, Vector3(0.8f, 0, 0));
    ExpectNear(hits[0].normal, -kDown);
    EXPECT_NEAR(hits[2].distance, 3.f, 1e-4f);

    // Without a sweep only the overlaps are left.
    EXPECT_THAT(NamesOf(Physics::SphereCastAll(Vector3(0.f), 1.f, Vector3(0.f), 10.f)),
                ElementsAre("inside", "touching"));
    // A negative distance is taken as no sweep at all, not as a cast backwards or an error.
    EXPECT_THAT(NamesOf(Physics::SphereCastAll(Vector3(0.f), 1.f, kDown, -3.f)),
                ElementsAre("inside", "touching"));
}

TEST_F(SphereCastTest, TriggersAreReportedOrNotAsAsked) {
    Box("solid", Vector3(0, -6, 0), Vector3(2));
    Box("trigger", Vector3(0, -3, 0), Vector3(2)).SetIsTrigger(true);
    using Q = Physics::QueryTriggerInteraction;
    auto cast = [](Q q) { return NamesOf(Physics::SphereCastAll(Vector3(0.f), 0.5f, kDown, 20.f, q)); };
    // UseGlobal follows the world's setting, which starts out as on. Once that is turned off
    // below, UseGlobal drops the trigger but an explicit Collide still reports it.
    EXPECT_THAT(cast(Q::UseGlobal), ElementsAre("trigger", "solid"));
    EXPECT_THAT(cast(Q::Ignore), ElementsAre("solid"));
    Physics::World::Current().SetQueriesHitTriggers(false);
    EXPECT_THAT(cast(Q::UseGlobal), ElementsAre("solid"));
    EXPECT_THAT(cast(Q::Collide), ElementsAre("trigger", "solid"));
}

TEST_F(SphereCastTest, QueriesSeeTransformAndGeometryChangesAtOnce) {
    SceneObject& building = Object("building", Vector3(0, -10, 0));
    auto& roof = building.CreateChild("roof").AddComponent<BoxCollider>();
    roof.transform().SetLocalPosition(Vector3(0, 5, 0));  // world y -5
    roof.SetSize(Vector3(2));
    // Minus one stands for no hit, as real distances are zero or more. No frame is run in this
    // test, so an edit must show up in the very next cast.
    auto distance = [] {
        auto hits = Physics::SphereCastAll(Vector3(0.f), 0.5f, kDown, 100.f);
        return hits.empty() ? -1.f : hits[0].distance;
    };
    EXPECT_NEAR(distance(), 3.5f, 1e-4f);
    building.transform().SetPosition(Vector3(0, -20, 0));  // the parent moves the roof
    // The roof is now at -20 + 5 = -15 with its top at -14; less the radius that is 13.5.
    EXPECT_NEAR(distance(), 13.5f, 1e-4f);
    roof.transform().SetLocalScale(Vector3(1, 3, 1));
    EXPECT_NEAR(distance(), 11.5f, 1e-4f);
    roof.SetSize(Vector3(2, 4, 2));
    // Size 4 times scale 3 gives a half height of 6, so the top is at -9.
    EXPECT_NEAR(distance(), 8.5f, 1e-4f);
    roof.SetCenter(Vector3(0, 1, 0));  // three units up once scaled
    EXPECT_NEAR(distance(), 5.5f, 1e-4f);
    roof.transform().SetParent(nullptr);  // keeps its place in the world
    EXPECT_NEAR(distance(), 5.5f, 1e-4f);
    building.transform().SetPosition(Vector3(0.f));
    EXPECT_NEAR(distance(), 5.5f, 1e-4f);
    roof.transform().SetPosition(Vector3(50, 0, 0));
    EXPECT_EQ(distance(), -1.f);
}

// Transform writes reach physics only where colliders lie below; that count must follow the
// collider when it changes parent, is switched off and on, and goes.
TEST_F(SphereCastTest, MovesReachAColliderThroughItsNewParentAfterReparentingAndReenabling) {
    SceneObject& holder = Object("holder", Vector3(0, -10, 0));
    SceneObject& crate = Object("crate", Vector3(0, -30, 0));
    SceneObject& lid = crate.CreateChild("lid");
    auto& box = lid.AddComponent<BoxCollider>();
    box.SetSize(Vector3(2));
    auto distance = [] {
        auto hits = Physics::SphereCastAll(Vector3(0.f), 0.5f, kDown, 100.f);
        return hits.empty() ? -1.f : hits[0].distance;
    };
    EXPECT_NEAR(distance(), 28.5f, 1e-4f);
    // False keeps the local position, here zero, instead of the place in the world, so the lid
    // jumps to the holder.
    lid.transform().SetParent(&holder.transform(), false);  // now 10 below the origin
    EXPECT_EQ(holder.physicsBelow(), 1);
    EXPECT_EQ(crate.physicsBelow(), 0);
    EXPECT_NEAR(distance(), 8.5f, 1e-4f);
    holder.transform().SetPosition(Vector3(0, -20, 0));
    EXPECT_NEAR(distance(), 18.5f, 1e-4f);
    box.SetEnabled(false);
    EXPECT_EQ(holder.physicsBelow(), 0);
    // Moved while the collider is off and the count is zero. Enabling must read the current pose,
    // or the cast below would still find the box at -20.
    holder.transform().SetPosition(Vector3(0, -5, 0));
    box.SetEnabled(true);
    EXPECT_NEAR(distance(), 3.5f, 1e-4f);
    holder.transform().SetPosition(Vector3(0, -15, 0));
    EXPECT_NEAR(distance(), 13.5f, 1e-4f);
    Destroy(lid);
    // Destroy takes effect at the end of a frame, so one has to run before the checks.
    runtime.RunFrame(1.f / 60);
    EXPECT_EQ(holder.physicsBelow(), 0);
    EXPECT_EQ(distance(), -1.f);
}

// Axis-aligned boxes and vertical casts have a simple closed form, which the broad phase and the
// narrow phase must agree with for every box, also after boxes are removed and moved.
TEST_F(SphereCastTest, ManyBoxesMatchAClosedFormAnswer) {
    // Fixed seeds keep the scene, the casts and the edits the same from run to run, so a failing
    // cast can be found again by its number.
    RandomSource rng(1234);
    struct Entry {
        BoxCollider* box;
        // Must be tested before the pointer is used, which dangles once a destroyed object is
        // gone.
        bool alive;
    };
    std::vector<Entry> boxes;
    for (int i = 0; i < 600; ++i) {
        const Vector3 size(rng.Range(0.5f, 8.f), rng.Range(0.5f, 20.f), rng.Range(0.5f, 8.f));
        const Vector3 position(rng.Range(-60.f, 60.f), rng.Range(-50.f, 50.f), rng.Range(-60.f, 60.f));
        boxes.push_back(Entry{&Box("box" + std::to_string(i), position, size), true});
    }
    const float radius = 0.7f;
    auto check = [&] {
        // Seeded anew in each call, so both checks use the same 300 casts.
        RandomSource castRng(99);
        for (int cast = 0; cast < 300; ++cast) {
            // Tops reach at most 50 + 20 / 2 = 60, so a start at 100 overlaps nothing and the
            // formula needs no case for distance zero.
            const Vector3 origin(castRng.Range(-65.f, 65.f), 100.f, castRng.Range(-65.f, 65.f));
            std::vector<std::pair<float, const Collider*>> expected;
            for (const Entry& e : boxes) {
                if (!e.alive) continue;
                const Bounds b = e.box->bounds();
                // Horizontal gap between the sphere's axis and the box, zero when the axis passes
                // through it. With a box from x = 2 to 6 and the origin at 1.6, the terms are 0.4,
                // 0 and -4.4, so dx is 0.4.
                const float dx = std::max({b.min().x - origin.x, 0.f, origin.x - b.max().x});
                const float dz = std::max({b.min().z - origin.z, 0.f, origin.z - b.max().z});
                const float d2 = dx * dx + dz * dz;
                if (d2 >= radius * radius) continue;
                // At horizontal offset d the sphere's surface hangs sqrt(r * r - d2) below its
                // centre. Straight above a top at y = 10 that is the whole 0.7, so the distance is
                // 100 - 10 - 0.7 = 89.3; with d2 = 0.16 it is 0.574 and the distance 89.426.
                expected.emplace_back(origin.y - b.max().y - std::sqrt(radius * radius - d2), e.box);
            }
            std::sort(expected.begin(), expected.end(),
                      [](const auto& a, const auto& b) { return a.first < b.first; });
            auto hits = Physics::SphereCastAll(origin, radius, kDown, 1000.f);
            ASSERT_EQ(hits.size(), expected.size()) << "cast " << cast;
            // Distances are compared in order but colliders as sorted sets, because boxes at
            // nearly the same distance may come out in either order.
            std::vector<const Collider*> hitBoxes;
            std::vector<const Collider*> expectedBoxes;
            for (std::size_t i = 0; i < hits.size(); ++i) {
                EXPECT_NEAR(hits[i].distance, expected[i].first, 2e-3f) << "cast " << cast << " hit " << i;
                hitBoxes.push_back(hits[i].collider.Get());
                expectedBoxes.push_back(expected[i].second);
            }
            std::sort(hitBoxes.begin(), hitBoxes.end());
            std::sort(expectedBoxes.begin(), expectedBoxes.end());
            EXPECT_EQ(hitBoxes, expectedBoxes) << "cast " << cast;
        }
    };
    check();
    RandomSource editRng(7);
    for (auto& e : boxes) {
        const int what = editRng.Range(0, 4);
        if (what == 0) {
            e.box->SetEnabled(false);
            e.alive = false;
        } else if (what == 1) {
            e.box->transform().SetPosition(
                Vector3(editRng.Range(-60.f, 60.f), editRng.Range(-50.f, 50.f), editRng.Range(-60.f, 60.f)));
        } else if (what == 2) {
            Destroy(e.box->sceneObject());
            e.alive = false;
        }
    }
    runtime.RunFrame(1.f / 60);  // the destroyed ones go at the end of the frame
    check();
    // Disabled and destroyed boxes must both have left the world's count.
    EXPECT_EQ(Physics::World::Current().colliderCount(),
              static_cast<std::size_t>(
                  std::count_if(boxes.begin(), boxes.end(), [](const Entry& e) { return e.alive; })));
}

TEST_F(SphereCastTest, BadArgumentsAreRejected) {
    Box("box", Vector3(0, -5, 0), Vector3(2));
    const float nan = std::nanf("");
    // The throwing calls spoil one argument at a time and keep the others valid, so a missing
    // exception points to the check that failed.
    EXPECT_THROW(Physics::SphereCastAll(Vector3(0.f), -0.1f, kDown, 10.f), std::invalid_argument);
    EXPECT_THROW(Physics::SphereCastAll(Vector3(0.f), nan, kDown, 10.f), std::invalid_argument);
    EXPECT_THROW(Physics::SphereCastAll(Vector3(nan, 0, 0), 0.5f, kDown, 10.f), std::invalid_argument);
    EXPECT_THROW(Physics::SphereCastAll(Vector3(0.f), 0.5f, Vector3(0, nan, 0), 10.f), std::invalid_argument);
    EXPECT_THROW(Physics::SphereCastAll(Vector3(0.f), 0.5f, kDown, nan), std::invalid_argument);
    const float inf = Physics::Infinity;
    EXPECT_THROW(Physics::SphereCastAll(Vector3(0, -inf, 0), 0.5f, kDown, 10.f), std::invalid_argument);
    EXPECT_THROW(Physics::SphereCastAll(Vector3(0.f), 0.5f, Vector3(inf, 0, 0), 10.f), std::invalid_argument);
    std::vector<Physics::RaycastHit> buffer;
    EXPECT_THROW(Physics::SphereCastNonAlloc(Vector3(nan), 0.5f, kDown, buffer), std::invalid_argument);
    EXPECT_EQ(Physics::SphereCastAll(Vector3(0.f), 0.5f, kDown).size(), 1u);  // unlimited by default
}

TEST_F(SphereCastTest, ACastLeavesOutTheLayersItIsNotGiven) {
    // The falling character casts from inside its own colliders every frame: with its layer left
    // out of the mask the first hit is the floor below, not itself at distance 0.
    constexpr int kPlayer = 8;
    SceneObject& character = Object("character", Vector3(0, 3, 0));
    character.AddComponent<Rigidbody>().SetIsKinematic(true);
    character.AddComponent<CapsuleCollider>().SetLayer(kPlayer);
    // Like the capsule, this collider lies around the start of the cast. It is a trigger, which
    // the default query setting reports too.
    auto& hand = character.CreateChild("hand").AddComponent<SphereCollider>();
    hand.SetLayer(kPlayer);
    hand.SetIsTrigger(true);
    Box("floor", Vector3(0.f), Vector3(4, 1, 4));
    const Vector3 origin = character.transform().position();
    EXPECT_THAT(NamesOf(Physics::SphereCastAll(origin, 0.5f, kDown, 10.f)),
                ElementsAre("character", "hand", "floor"));
    auto hits = Physics::SphereCastAll(origin, 0.5f, kDown, 10.f, ~Physics::LayerBit(kPlayer));
    ASSERT_THAT(NamesOf(hits), ElementsAre("floor"));
    EXPECT_NEAR(hits[0].distance, 2.f, 1e-4f);
    // The buffered form gives the same answer and keeps its buffer between casts.
    std::vector<Physics::RaycastHit> buffer;
    // Room for more than the three hits expected, so the vector has no need to reallocate and its
    // data pointer can be compared at the end.
    buffer.reserve(8);
    const auto* storage = buffer.data();
    EXPECT_EQ(Physics::SphereCastNonAlloc(origin, 0.5f, kDown, buffer, 10.f, ~Physics::LayerBit(kPlayer)),
              1u);
    EXPECT_EQ(buffer[0].collider.Get(), hits[0].collider.Get());
    EXPECT_EQ(Physics::SphereCastNonAlloc(origin, 0.5f, kDown, buffer, 10.f), 3u);
    EXPECT_EQ(buffer.data(), storage);
    EXPECT_THROW(character.GetComponent<CapsuleCollider>()->SetLayer(32), std::invalid_argument);
}

TEST(PhysicsWorldLifetime, EachRuntimeStartsWithAFreshWorld) {
    {
        // The inner scope ends the first runtime before the second begins. Its box and its changed
        // gravity are the things that must not carry over.
        Runtime first;
        auto& box = first.scenes().persistentScene().CreateObject("box").AddComponent<BoxCollider>();
        box.transform().SetPosition(Vector3(0, -5, 0));
        Physics::SetGravity(Vector3(0, -1, 0));
        ASSERT_EQ(Physics::SphereCastAll(Vector3(0.f), 0.5f, kDown, 100.f).size(), 1u);
    }
    Runtime second;
    // The new runtime starts without a world; the one Current gives below is empty and has the
    // default gravity.
    EXPECT_EQ(Physics::World::Find(), nullptr);
    EXPECT_TRUE(Physics::SphereCastAll(Vector3(0.f), 0.5f, kDown, 100.f).empty());
    EXPECT_EQ(Physics::World::Current().colliderCount(), 0u);
    EXPECT_FLOAT_EQ(Physics::gravity().y, -9.81f);
    // The new world is stepped by the new runtime.
    auto& object = second.scenes().persistentScene().CreateObject("faller");
    object.AddComponent<Rigidbody>();
    second.RunFrame(second.time().fixedDeltaTime);
    EXPECT_LT(object.transform().position().y, 0.f);
}

TEST(PhysicsWorldLifetime, NoRuntimeNoWorld) {
    // Find answers null when there is no world, whereas Current treats its absence as a logic
    // error.
    EXPECT_EQ(Physics::World::Find(), nullptr);
    EXPECT_THROW(Physics::World::Current(), std::logic_error);
}

}  // namespace
