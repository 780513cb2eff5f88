#include <Engine/Runtime.h>
#include <Engine/Scene.h>
#include <Engine/SceneObject.h>
#include <gtest/gtest.h>

using namespace Engine;

namespace {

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
    ExpectNear(child.transform().position(), {12, 0, 0});
    child.transform().SetPosition({10, 4, 0});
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
    ExpectNear(a.transform().localPosition(), {-2, -1.5f, -1});
    EXPECT_EQ(scene->GetRootObjects().size(), 1u);
    a.transform().SetParent(nullptr, false);
    ExpectNear(a.transform().position(), {-2, -1.5f, -1});
    EXPECT_EQ(scene->GetRootObjects().size(), 2u);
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
    EXPECT_TRUE(c.activeSelf());
    EXPECT_FALSE(c.activeInHierarchy());
    EXPECT_FALSE(flag.isActiveAndEnabled());
    p.SetActive(true);
    EXPECT_TRUE(flag.isActiveAndEnabled());
}

TEST(EulerTest, RoundTripsAngles) {
    for (Vector3 angles : {Vector3(10, 20, 30), Vector3(0, 270, 0), Vector3(45, 0, 300)}) {
        ExpectNear(ToEulerDegrees(FromEulerDegrees(angles)), angles);
    }
}

}  // namespace
