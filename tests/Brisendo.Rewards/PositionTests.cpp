/*
 * Checks where rewards appear on the screen and in the world. Each test places the pointer, a main
 * camera or both in a fresh runtime, then compares the OptionalPosition factories with the
 * camera's own projection. The last test shows that RewardOptions gathers the same positions in
 * its constructor, so the pointer has to be set before the options are made.
 */
#include <Engine/Camera.h>
#include <Engine/Scene.h>
#include <Engine/SceneObject.h>
#include <gmock/gmock.h>

#include <stdexcept>

#include "RewardsTestSupport.h"

namespace RewardsTests {
namespace {

// Allows for float rounding in projected points; positions that are merely copied are compared
// exactly instead.
void ExpectNear(Engine::Vector3 actual, Engine::Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

struct PositionTest : testing::Test {
    // gtest builds a new fixture for each test, so the test without a main camera does not inherit
    // one from another test.
    Engine::Runtime runtime;

    // Ten units up and back, pitched down (or up) by `pitch` degrees, tagged as the main camera.
    Engine::Camera& MainCamera(float pitch) {
        Engine::SceneObject& object = runtime.scenes().persistentScene().CreateObject("Main Camera");
        object.transform().SetPosition({0.f, 10.f, -10.f});
        object.transform().SetLocalEulerAngles({pitch, 0.f, 0.f});
        object.SetTag("MainCamera");
        return object.AddComponent<Engine::Camera>();
    }
    void Pointer(float x, float y) { runtime.input().SetPointerPosition({x, y}); }
};

TEST_F(PositionTest, EmptyAndPointerPositions) {
    const auto empty = OptionalPosition::Empty();
    EXPECT_FALSE(empty.Activated);
    EXPECT_EQ(empty.Position, Engine::Vector3(0.f));

    Pointer(100.f, 250.f);
    const auto screen = OptionalPosition::MouseScreenPosition();
    EXPECT_TRUE(screen.Activated);
    EXPECT_EQ(screen.Position, Engine::Vector3(100.f, 250.f, 0.f));
}

TEST_F(PositionTest, ThePointerInTheWorldIsWhereTheCameraRayMeetsTheGroundAtHalfAUnit) {
    const auto& camera = MainCamera(45.f);
    Pointer(300.f, 700.f);
    const Engine::Ray ray = camera.ScreenPointToRay(Engine::Vector2(300.f, 700.f));
    // Solves origin.y + along * direction.y = 0.5. With a height of 10 and direction.y of -0.5,
    // along is (0.5 - 10) / -0.5 = 19.
    const float along = (0.5f - ray.origin.y) / ray.direction.y;
    // A negative value would put the crossing behind the camera, and the expected point below
    // would be meaningless.
    ASSERT_GT(along, 0.f);

    const auto world = OptionalPosition::MouseWorldPosition();
    EXPECT_TRUE(world.Activated);
    ExpectNear(world.Position, ray.origin + ray.direction * along);
    EXPECT_NEAR(world.Position.y, 0.5f, 1e-4f);
}

// A miss is reported as an activated zero position, not as an inactive one.
TEST_F(PositionTest, APointerRayThatMissesTheGroundGivesTheOrigin) {
    MainCamera(-45.f);  // looking up, away from the ground
    Pointer(540.f, 960.f);
    const auto world = OptionalPosition::MouseWorldPosition();
    EXPECT_TRUE(world.Activated);
    EXPECT_EQ(world.Position, Engine::Vector3(0.f));
}

TEST_F(PositionTest, AWorldPositionIsPlacedOnTheScreenByTheMainCamera) {
    const auto& camera = MainCamera(45.f);
    const Engine::Vector3 floor(2.f, 0.5f, 3.f);
    const auto placed = OptionalPosition::AtPosition(floor);
    EXPECT_TRUE(placed.Activated);
    ExpectNear(placed.Position, camera.WorldToScreenPoint(floor));
}

// The two queries differ without a camera: the pointer falls back to zero, while placing a given
// point throws.
TEST_F(PositionTest, WithoutAMainCameraThePointerWorldPositionIsTheOriginAndWorldPositionsCannotBePlaced) {
    Pointer(300.f, 700.f);
    const auto world = OptionalPosition::MouseWorldPosition();
    EXPECT_TRUE(world.Activated);
    EXPECT_EQ(world.Position, Engine::Vector3(0.f));
    EXPECT_THROW(OptionalPosition::AtPosition({1.f, 2.f, 3.f}), std::logic_error);
}

TEST_F(PositionTest, FreshOptionsTakeThePointerAsItIsWhenTheyAreMade) {
    MainCamera(45.f);
    Pointer(300.f, 700.f);
    const auto expectedWorld = OptionalPosition::MouseWorldPosition().Position;
    const auto reward = RewardsContext::CoinReward(1);
    const RewardOptions options(reward);
    // Moves the pointer after construction: options that read it late would show (10, 10) instead
    // of (300, 700).
    Pointer(10.f, 10.f);

    EXPECT_EQ(options.Reward, reward);
    EXPECT_TRUE(options.Particles.Activated);
    EXPECT_EQ(options.Particles.Position, Engine::Vector3(300.f, 700.f, 0.f));
    EXPECT_TRUE(options.Explosion.Activated);
    ExpectNear(options.Explosion.Position, expectedWorld);
    EXPECT_TRUE(options.PopUp.Activated);
    EXPECT_EQ(options.PopUp.Position, Engine::Vector3(300.f, 700.f, 0.f));
    EXPECT_EQ(options.PopUpScale, 1.f);
    EXPECT_TRUE(options.DelayId.empty());
}

}  // namespace
}  // namespace RewardsTests
