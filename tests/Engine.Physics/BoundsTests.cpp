/*
 * Checks the world-space boxes that colliders report, the arithmetic of the Bounds value itself,
 * and the rejection of bad collider settings. The shape cases are parameters: each holds a
 * function that builds a collider inside the running test, along with the centre and extents
 * worked out by hand. One shared test body builds the collider and compares the box with them. The
 * remaining tests stand alone and cover disabled colliders, Bounds operations and setters that
 * throw.
 */
#include <cmath>
#include <functional>
#include <ostream>

#include "PhysicsFixture.h"

using namespace Engine;
using namespace PhysicsTesting;

namespace {

struct BoundsCase {
    const char* name;
    // A function and not a finished collider, because parameters are made outside any running
    // test, while a collider needs that test's scene.
    std::function<Collider&(PhysicsTest&)> build;
    Vector3 center;
    Vector3 extents;
};
// GoogleTest finds this function by argument lookup and prints the name in its messages; without
// it, a failing case would show up as raw bytes.
void PrintTo(const BoundsCase& c, std::ostream* os) { *os << c.name; }

class ColliderBoundsTest : public PhysicsTest, public ::testing::WithParamInterface<BoundsCase> {};

TEST_P(ColliderBoundsTest, WorldBoxAroundTheShape) {
    const BoundsCase& c = GetParam();
    // No frame is run between building and reading, so the box has to reflect the transform and
    // collider setters at once.
    const Bounds b = c.build(*this).bounds();
    ExpectNear(b.center, c.center);
    ExpectNear(b.extents, c.extents);
    ExpectNear(b.min(), c.center - c.extents);
    ExpectNear(b.max(), c.center + c.extents);
    ExpectNear(b.size(), c.extents * 2.f);
}

// Half the diagonal of a unit square, about 0.707. Turned by 45 degrees, a unit box reaches 0.5 *
// cos 45 + 0.5 * sin 45 = 0.707 along x and y, while its z extent stays 0.5.
const float kHalfRoot2 = std::sqrt(2.f) / 2.f;

INSTANTIATE_TEST_SUITE_P(
    Shapes, ColliderBoundsTest,
    ::testing::Values(BoundsCase{"BoxScaledAndTurnedAQuarter",
                                 [](PhysicsTest& t) -> Collider& {
                                     // Scale (2, 1, 3), then a quarter turn about y takes local x to world
                                     // -z.
                                     auto& box =
                                         t.Box("box", Vector3(1, 2, 3), Vector3(1), Vector3(0, 90, 0));
                                     box.transform().SetLocalScale(Vector3(2, 1, 3));
                                     // The offset is scaled too: 0.5 * 2 = 1 along local x, which
                                     // the turn makes -1 along world z, so the centre moves from
                                     // (1, 2, 3) to (1, 2, 2). The scaled half sizes (1, 0.5, 1.5)
                                     // swap x and z to become (1.5, 0.5, 1).
                                     box.SetCenter(Vector3(0.5f, 0, 0));
                                     return box;
                                 },
                                 Vector3(1, 2, 2), Vector3(1.5f, 0.5f, 1.f)},
                      BoundsCase{"BoxTurnedAnEighth",
                                 [](PhysicsTest& t) -> Collider& {
                                     return t.Box("box", Vector3(0.f), Vector3(1), Vector3(0, 0, 45));
                                 },
                                 Vector3(0.f), Vector3(kHalfRoot2, kHalfRoot2, 0.5f)},
                      BoundsCase{"BoxUnderAScaledParent",
                                 [](PhysicsTest& t) -> Collider& {
                                     SceneObject& parent = t.Object("parent", Vector3(0, 1, 0));
                                     parent.transform().SetLocalScale(Vector3(2.f));
                                     auto& box = parent.CreateChild("box").AddComponent<BoxCollider>();
                                     // The parent's scale applies to the child's position as well
                                     // as its size: (0, 1, 0) + 2 * (1, 0, 0) = (2, 1, 0), and the
                                     // unit box doubles to extents of 1.
                                     box.transform().SetLocalPosition(Vector3(1, 0, 0));
                                     return box;
                                 },
                                 Vector3(2, 1, 0), Vector3(1.f)},
                      BoundsCase{"SphereTakesTheLargestScale",
                                 [](PhysicsTest& t) -> Collider& {
                                     auto& sphere = t.Sphere("ball", Vector3(0, 0, 5), 0.5f);
                                     // A sphere stays round, so its radius takes the largest
                                     // factor, 0.5 * 3 = 1.5. The centre offset still scales axis
                                     // by axis: 1 * 3 along y gives (0, 3, 5).
                                     sphere.transform().SetLocalScale(Vector3(1, 3, 2));
                                     sphere.SetCenter(Vector3(0, 1, 0));
                                     return sphere;
                                 },
                                 Vector3(0, 3, 5), Vector3(1.5f)},
                      BoundsCase{"CapsuleAlongXStretched",
                                 [](PhysicsTest& t) -> Collider& {
                                     auto& capsule = t.Object("capsule").AddComponent<CapsuleCollider>();
                                     // Direction 0 lies along x. The height then scales with x, 4
                                     // * 2 = 8, for an extent of 4, while the default radius of
                                     // 0.5 follows the other two axes and stays as it is.
                                     capsule.SetDirection(0);
                                     capsule.SetHeight(4.f);
                                     capsule.transform().SetLocalScale(Vector3(2, 1, 1));
                                     return capsule;
                                 },
                                 Vector3(0.f), Vector3(4.f, 0.5f, 0.5f)},
                      BoundsCase{
                          "CapsuleShorterThanItsWidthIsASphere",
                          [](PhysicsTest& t) -> Collider& {
                              auto& capsule =
                                  t.Object("capsule", Vector3(1, 1, 1)).AddComponent<CapsuleCollider>();
                              // The height includes the round ends, so it cannot be less than
                              // twice the radius. Here 0.5 is below 2 * 1, and what remains is a
                              // sphere of radius 1.
                              capsule.SetHeight(0.5f);
                              capsule.SetRadius(1.f);
                              return capsule;
                          },
                          Vector3(1.f), Vector3(1.f)},
                      BoundsCase{"UprightCapsuleLaidDownByItsObject",
                                 [](PhysicsTest& t) -> Collider& {
                                     auto& capsule = t.Object("capsule").AddComponent<CapsuleCollider>();
                                     // A default capsule stands along y, 2 high with radius 0.5.
                                     // The quarter turn about z lays it along x, which gives
                                     // extents of (1, 0.5, 0.5).
                                     capsule.transform().SetLocalEulerAngles(Vector3(0, 0, 90));
                                     return capsule;
                                 },
                                 Vector3(0.f), Vector3(1.f, 0.5f, 0.5f)}),
    [](const ::testing::TestParamInfo<BoundsCase>& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, BoundsOfADisabledColliderStillFollowItsTransform) {
    auto& box = Box("box", Vector3(0.f), Vector3(2));
    box.SetEnabled(false);
    box.transform().SetPosition(Vector3(3, 0, 0));
    ExpectNear(box.bounds().center, Vector3(3, 0, 0));
    // The box is 2 wide and now centred on x = 3, so it spans 2 to 4. The far point is clamped to
    // the face at 4 and keeps its y of 0.5, which already lies within the box.
    ExpectNear(box.ClosestPoint(Vector3(10, 0.5f, 0)), Vector3(4, 0.5f, 0));
    ExpectNear(box.ClosestPoint(Vector3(3.5f, 0, 0)), Vector3(3.5f, 0, 0));  // inside: itself
}

TEST(BoundsValue, ContainsIntersectsAndEncapsulate) {
    // The second argument is the full size, not the extents, so this box runs from -1 to 1 on each
    // axis. Its surface counts as inside, which is why the corner is contained.
    Bounds b(Vector3(0.f), Vector3(2.f));
    EXPECT_TRUE(b.Contains(Vector3(1, 1, 1)));
    EXPECT_FALSE(b.Contains(Vector3(1.01f, 0, 0)));
    EXPECT_TRUE(b.Intersects(Bounds(Vector3(2, 0, 0), Vector3(2.f))));  // touching
    EXPECT_FALSE(b.Intersects(Bounds(Vector3(2.1f, 0, 0), Vector3(2.f))));
    // Grows just the sides that the point lies beyond: max x goes from 1 to 3 and min y from -1 to
    // -2, while the others stay.
    b.Encapsulate(Vector3(3, -2, 0));
    ExpectNear(b.min(), Vector3(-1, -2, -1));
    ExpectNear(b.max(), Vector3(3, 1, 1));
    // Takes in the whole other box, not just its centre: half of its size of 1 is added to z = 5,
    // giving 5.5.
    b.Encapsulate(Bounds(Vector3(0, 0, 5), Vector3(1.f)));
    ExpectNear(b.max(), Vector3(3, 1, 5.5f));
    // The amount is added to the full size, so each side moves out by half of it: 1 here, taking
    // the minimum from (-1, -2, -1) to (-2, -3, -2).
    b.Expand(2.f);
    ExpectNear(b.min(), Vector3(-2, -3, -2));
}

TEST_F(PhysicsTest, ColliderSettersRejectBadGeometry) {
    auto& box = Box("box", Vector3(0.f), Vector3(1));
    EXPECT_THROW(box.SetSize(Vector3(1, -1, 1)), std::invalid_argument);
    EXPECT_THROW(box.SetCenter(Vector3(std::nanf(""), 0, 0)), std::invalid_argument);
    // A rejected value leaves the earlier one in place, so the collider can still be used after
    // the exception. The capsule's direction below is checked for the same reason.
    ExpectNear(box.size(), Vector3(1.f));
    auto& capsule = Object("capsule").AddComponent<CapsuleCollider>();
    EXPECT_THROW(capsule.SetDirection(3), std::invalid_argument);
    EXPECT_THROW(capsule.SetRadius(-1.f), std::invalid_argument);
    EXPECT_EQ(capsule.direction(), 1);
}

}  // namespace
