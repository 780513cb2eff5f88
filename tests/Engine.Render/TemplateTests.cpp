/*
 * Checks how templates registered with the runtime's resources are described and turned into scene
 * objects. The fixture loads a scene and registers three builders that raise one shared counter,
 * so a test can tell whether a builder ran at all. Metadata queries and refused poses must leave
 * that counter at zero. Instantiate has to give the new root its requested world pose before the
 * behaviours on it wake.
 */
#include <Engine/Runtime.h>
#include <Engine/Scene.h>
#include <gtest/gtest.h>

#include <limits>

using namespace Engine;

namespace {

// Remembers where its object stood when it woke.
struct PoseAtAwake : Behaviour {
    // The start value differs from the poses the tests ask for, so an Awake that did not run shows
    // up as a wrong position.
    Vector3 position{-1.f};
    void Awake() override { position = transform().position(); }
};

struct TemplateTest : ::testing::Test {
    Runtime runtime;
    int builds = 0;
    void SetUp() override {
        runtime.scenes().Register("S", [](Scene&) {});
        runtime.scenes().LoadSceneAsync("S");
        // The load is asynchronous, so a frame runs here before the tests use the active scene.
        runtime.RunFrame(1.f / 60);
        runtime.resources().RegisterTemplate("Effects/Burst", [this](SceneObject& root) {
            ++builds;
            root.transform().SetLocalPosition(Vector3(100.f, 0.f, 0.f));  // the template's own layout
            // Added while the root is still laid out at (100, 0, 0), yet the recorded position
            // must be the requested one: waking has to wait until Instantiate has placed the root.
            root.AddComponent<PoseAtAwake>();
            root.CreateChild("Spark").transform().SetLocalPosition(Vector3(0.f, 1.f, 0.f));
        });
        runtime.resources().RegisterTemplate(
            "UI/InfoPopUp", [this](SceneObject&) { ++builds; }, TemplateMetadata{true, false});
        runtime.resources().RegisterTemplate(
            "UI/ResultsWindow", [this](SceneObject&) { ++builds; }, TemplateMetadata{false, true});
    }
};

TEST_F(TemplateTest, WhatAWindowTemplateDeclaresIsReadWithoutBuildingIt) {
    EXPECT_EQ(runtime.resources().GetTemplateMetadata("UI/InfoPopUp"), (TemplateMetadata{true, false}));
    EXPECT_EQ(runtime.resources().GetTemplateMetadata("UI/ResultsWindow"), (TemplateMetadata{false, true}));
    // A template registered without metadata yields the default value, which is distinct from the
    // empty answer for a path nobody registered.
    EXPECT_EQ(runtime.resources().GetTemplateMetadata("Effects/Burst"), TemplateMetadata{});
    EXPECT_FALSE(runtime.resources().GetTemplateMetadata("UI/Missing"));
    EXPECT_EQ(builds, 0);
}

TEST_F(TemplateTest, InstantiatePlacesTheRootInTheWorldUnderItsParentBeforeItWakes) {
    SceneObject& anchor = runtime.scenes().GetActiveScene()->CreateObject("Anchor");
    anchor.transform().SetPosition(Vector3(10.f, 0.f, 0.f));
    // With the turn and the scale of 2 on the anchor, a pose mistaken for a local one cannot pass:
    // the scale alone would make (1, 2, 3) into (2, 4, 6).
    anchor.transform().SetRotation(FromEulerDegrees(Vector3(0.f, 90.f, 0.f)));
    anchor.transform().SetLocalScale(Vector3(2.f));
    const Quaternion tilt = FromEulerDegrees(Vector3(0.f, 0.f, 30.f));

    SceneObject* burst =
        runtime.resources().Instantiate("Effects/Burst", Vector3(1.f, 2.f, 3.f), tilt, &anchor.transform());
    ASSERT_NE(burst, nullptr);
    EXPECT_EQ(burst->parent(), &anchor);
    EXPECT_NEAR(glm::length(burst->transform().position() - Vector3(1.f, 2.f, 3.f)), 0.f, 1e-4f);
    // A quaternion and its negation describe the same rotation, so a dot product of -1 is as good
    // as 1.
    EXPECT_NEAR(std::abs(glm::dot(burst->transform().rotation(), tilt)), 1.f, 1e-5f);
    EXPECT_NEAR(glm::length(burst->GetComponent<PoseAtAwake>()->position - Vector3(1.f, 2.f, 3.f)), 0.f,
                1e-4f);
    // The children keep their place relative to the root.
    EXPECT_NEAR(glm::length(burst->transform().Find("Spark")->position() -
                            burst->transform().TransformPoint(Vector3(0.f, 1.f, 0.f))),
                0.f, 1e-4f);

    SceneObject* loose = runtime.resources().Instantiate("Effects/Burst", Vector3(0.f, -5.f, 0.f),
                                                         IdentityRotation(), nullptr);
    ASSERT_NE(loose, nullptr);
    EXPECT_EQ(loose->parent(), nullptr);
    EXPECT_EQ(loose->scene(), runtime.scenes().GetActiveScene());
    EXPECT_EQ(loose->transform().position(), Vector3(0.f, -5.f, 0.f));
}

TEST_F(TemplateTest, InstantiateRefusesPosesThatAreNotNumbersAndBuildsNothing) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_THROW(
        runtime.resources().Instantiate("Effects/Burst", Vector3(nan, 0.f, 0.f), IdentityRotation(), nullptr),
        std::invalid_argument);
    // A quaternion of zero length cannot be normalised into a rotation, so it is refused just like
    // a NaN.
    EXPECT_THROW(runtime.resources().Instantiate("Effects/Burst", Vector3(0.f),
                                                 Quaternion(0.f, 0.f, 0.f, 0.f), nullptr),
                 std::invalid_argument);
    EXPECT_EQ(builds, 0);
    EXPECT_EQ(runtime.scenes().GetActiveScene()->roots().size(), 0u);
    EXPECT_EQ(runtime.resources().Instantiate("Effects/Unknown", Vector3(0.f), IdentityRotation(), nullptr),
              nullptr);
}

}  // namespace
