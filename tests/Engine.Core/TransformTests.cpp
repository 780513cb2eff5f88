/*
 * Checks the arithmetic and the ownership rules of transforms: world and local poses, reparenting,
 * sibling order, active state and the refusal of values that are not finite. The fixture loads an
 * empty scene, in which each test builds its own small tree. Poses are set through one space and
 * read through the other, so an error in composing or inverting the parent's pose shows as a wrong
 * number.
 */
#include <Engine/Runtime.h>
#include <Engine/Scene.h>
#include <Engine/SceneObject.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <stdexcept>
#include <utility>
#include <vector>

using namespace Engine;

namespace {

// Compares with a tolerance, since rotations go through floating-point trigonometry and do not
// come back exact.
void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4);
    EXPECT_NEAR(a.y, b.y, 1e-4);
    EXPECT_NEAR(a.z, b.z, 1e-4);
}

struct TransformTest : ::testing::Test {
    Runtime runtime;
    Scene* scene = nullptr;
    void SetUp() override {
        runtime.scenes().Register("S", [](Scene&) {});
        runtime.scenes().LoadSceneAsync("S");
        runtime.RunFrame(1.f / 60);
        scene = runtime.scenes().GetSceneByName("S");
    }
};

TEST_F(TransformTest, WorldPositionComposesParentsTranslationRotationAndScale) {
    SceneObject& parent = scene->CreateObject("P");
    parent.transform().SetLocalPosition({10, 0, 0});
    parent.transform().SetLocalEulerAngles({0, 90, 0});
    parent.transform().SetLocalScale({2, 2, 2});
    SceneObject& child = parent.CreateChild("C");
    child.transform().SetLocalPosition({0, 0, 1});
    // The child's (0, 0, 1) is scaled by 2 to (0, 0, 2), turned 90 degrees about y to (2, 0, 0),
    // then moved by the parent's (10, 0, 0).
    ExpectNear(child.transform().position(), {12, 0, 0});
    child.transform().SetPosition({10, 4, 0});
    // The way back: (10, 4, 0) less the parent's position is (0, 4, 0); a turn about y leaves it
    // as it is, and dividing by the scale gives (0, 2, 0).
    ExpectNear(child.transform().localPosition(), {0, 2, 0});
    ExpectNear(child.transform().InverseTransformPoint(child.transform().position()), {0, 0, 0});
}

TEST_F(TransformTest, ReparentingKeepsTheWorldPoseAndMovesOwnership) {
    SceneObject& a = scene->CreateObject("A");
    SceneObject& b = scene->CreateObject("B");
    a.transform().SetLocalPosition({1, 2, 3});
    b.transform().SetLocalPosition({5, 5, 5});
    b.transform().SetLocalScale({2, 2, 2});
    a.transform().SetParent(&b.transform());
    ExpectNear(a.transform().position(), {1, 2, 3});
    // World position less the new parent's is (-4, -3, -2), halved by the parent's scale of 2.
    ExpectNear(a.transform().localPosition(), {-2, -1.5f, -1});
    EXPECT_EQ(scene->GetRootObjects().size(), 1u);
    // With false the local pose is kept instead, so without a parent the old local numbers become
    // the world position, and the object is a root again.
    a.transform().SetParent(nullptr, false);
    ExpectNear(a.transform().position(), {-2, -1.5f, -1});
    EXPECT_EQ(scene->GetRootObjects().size(), 2u);
    // An object as its own parent would close a cycle in the tree.
    EXPECT_THROW(b.transform().SetParent(&b.transform()), std::invalid_argument);
}

TEST_F(TransformTest, SiblingIndexOrdersChildren) {
    SceneObject& p = scene->CreateObject("P");
    p.CreateChild("one");
    p.CreateChild("two");
    SceneObject& three = p.CreateChild("three");
    three.transform().SetAsFirstSibling();
    EXPECT_EQ(p.transform().GetChild(0).sceneObject().name(), "three");
    EXPECT_EQ(three.transform().GetSiblingIndex(), 0);
    // The order goes from three, one, two to one, three, two: the index is the place the child has
    // after the move.
    three.transform().SetSiblingIndex(1);
    EXPECT_EQ(p.transform().GetChild(1).sceneObject().name(), "three");
    three.transform().SetAsLastSibling();
    EXPECT_EQ(three.transform().GetSiblingIndex(), 2);
    EXPECT_NE(p.transform().Find("two"), nullptr);
}

TEST_F(TransformTest, DeactivatingAParentDisablesTheSubtree) {
    SceneObject& p = scene->CreateObject("P");
    SceneObject& c = p.CreateChild("C");
    struct Flag : Behaviour {};
    auto& flag = c.AddComponent<Flag>();
    EXPECT_TRUE(flag.isActiveAndEnabled());
    p.SetActive(false);
    // The child's own flag is untouched by its parent, which is why switching the parent on again
    // restores the whole subtree.
    EXPECT_TRUE(c.activeSelf());
    EXPECT_FALSE(c.activeInHierarchy());
    EXPECT_FALSE(flag.isActiveAndEnabled());
    p.SetActive(true);
    EXPECT_TRUE(flag.isActiveAndEnabled());
}

// A NaN or infinite pose is refused at the call, and the transform keeps what it had: nothing placed
// under it (nor the physics beneath it) ever sees the bad value.
TEST_F(TransformTest, NonFinitePosesAreRefusedAtTheCallAndThePoseIsKept) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    SceneObject& parent = scene->CreateObject("P");
    SceneObject& object = parent.CreateChild("C");
    Transform& t = object.transform();
    t.SetLocalPosition({1, 2, 3});
    t.SetLocalEulerAngles({0, 90, 0});
    t.SetLocalScale({2, 2, 2});
    // Read back rather than written as literals, because the checks below compare exactly and the
    // rotation was converted from angles.
    const Vector3 position = t.localPosition();
    const Quaternion rotation = t.localRotation();
    const Vector3 scale = t.localScale();
    const std::vector<std::pair<const char*, std::function<void()>>> setters = {
        {"SetLocalPosition", [&] { t.SetLocalPosition({nan, 0, 0}); }},
        {"SetPosition", [&] { t.SetPosition({0, inf, 0}); }},
        {"SetLocalRotation", [&] { t.SetLocalRotation(Quaternion(nan, 0, 0, 0)); }},
        {"SetRotation", [&] { t.SetRotation(Quaternion(1, 0, inf, 0)); }},
        {"SetLocalEulerAngles", [&] { t.SetLocalEulerAngles({0, nan, 0}); }},
        {"SetLocalScale", [&] { t.SetLocalScale({1, 1, -inf}); }},
    };
    // Position, rotation and scale are all compared after every refused call, so a setter that
    // changed part of the pose before throwing would be caught.
    for (const auto& [name, set] : setters) {
        EXPECT_THROW(set(), std::invalid_argument) << name;
        EXPECT_EQ(t.localPosition(), position) << name;
        EXPECT_EQ(t.localRotation(), rotation) << name;
        EXPECT_EQ(t.localScale(), scale) << name;
    }
    // A world position cannot be reached under a parent squashed to nothing: refused the same way;
    // reparenting under it keeps the local pose rather than a NaN one.
    parent.transform().SetLocalScale({0, 1, 1});
    // With an x scale of 0 every point under the parent has world x 0, so no local position can
    // give 5.
    EXPECT_THROW(t.SetPosition({5, 5, 5}), std::invalid_argument);
    EXPECT_EQ(t.localPosition(), position);
    SceneObject& other = scene->CreateObject("O");
    other.transform().SetLocalPosition({4, 5, 6});
    // Keeping the world position would need a local x of 4 / 0.
    other.transform().SetParent(&parent.transform());
    const Vector3 kept = other.transform().localPosition();
    EXPECT_TRUE(std::isfinite(kept.x) && std::isfinite(kept.y) && std::isfinite(kept.z));
}

TEST(EulerTest, RoundTripsAngles) {
    // The angles come back between 0 and 360, so 270 must return as 270 and not as -90.
    for (Vector3 angles : {Vector3(10, 20, 30), Vector3(0, 270, 0), Vector3(45, 0, 300)}) {
        ExpectNear(ToEulerDegrees(FromEulerDegrees(angles)), angles);
    }
}

}  // namespace
