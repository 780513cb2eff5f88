/*
 * Instantiates one debris template and compares its flight with the ballistic curve start + v·t +
 * g·t²/2, then waits for the object to vanish. The pieces are the root's children, and child i is
 * matched with velocityOf(i) throughout. Positions and velocities have to be read before the first
 * frame, because each later check is measured from them.
 */
#include <Brisendo.Core/Registry.h>
#include <Content/FallingDebris.h>
#include <Content/Scenes.h>
#include <Engine/Physics/Physics.h>
#include <Engine/Physics/Rigidbody.h>
#include <Engine/Runtime.h>
#include <Engine/SceneObject.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// The debris of a broken floor as the game makes it: the template at a floor's height, turned as the
// building's floors are.
struct Debris : ::testing::Test {
    Engine::Runtime runtime;
    Debris() { Content::RegisterAll(runtime, std::make_shared<Brisendo::Core::Registry>()); }
    void Frame() { runtime.RunFrame(1.f / 60.f); }
};

TEST_F(Debris, PiecesFlyTheirWayUnderGravityInATurnedFloorAndAreGoneAfterThreeSeconds) {
    Engine::SceneObject* made = runtime.resources().Instantiate("Building/Debris_1", {0.f, -30.f, 0.f},
                                                                Engine::FromEulerDegrees({0.f, 90.f, 0.f}), nullptr);
    ASSERT_NE(made, nullptr);
    // Tested as a bool after the frames have run: it turns false once the object is gone, when the
    // raw pointer can no longer be used.
    const Engine::Ref<Engine::SceneObject> root(*made);
    auto* falling = made->GetComponent<Content::FallingDebris>();
    ASSERT_NE(falling, nullptr);
    ASSERT_EQ(falling->pieceCount(), 9u);
    ASSERT_EQ(made->transform().childCount(), 9u);
    EXPECT_TRUE(runtime.FindObjectsOfType<Engine::Rigidbody>(true).empty()) << "debris needs no physics body";

    std::vector<Engine::Vector3> start, velocity;
    for (std::size_t i = 0; i < falling->pieceCount(); ++i) {
        start.push_back(made->transform().GetChild(i).position());
        velocity.push_back(falling->velocityOf(i));
    }
    // Elapsed time comes from the fixed clock, not from 60 × 1/60, because fixed steps need not
    // line up with frames. The 0.9 floor stops a clock that barely moved from passing trivially.
    const double from = runtime.time().fixedTimeAsDouble;
    for (int i = 0; i < 60; ++i) Frame();
    const float t = static_cast<float>(runtime.time().fixedTimeAsDouble - from);
    ASSERT_GT(t, 0.9f);
    const Engine::Vector3 g = Engine::Physics::gravity();
    for (std::size_t i = 0; i < start.size(); ++i) {
        const Engine::Vector3 expected = start[i] + velocity[i] * t + 0.5f * g * t * t;
        const Engine::Vector3 now = made->transform().GetChild(i).position();
        // The step's integration runs a little ahead of the exact curve: a few centimetres in a second.
        EXPECT_NEAR(now.x, expected.x, 0.1f) << "piece " << i;
        EXPECT_NEAR(now.y, expected.y, 0.25f) << "piece " << i;
        EXPECT_NEAR(now.z, expected.z, 0.1f) << "piece " << i;
        EXPECT_NE(made->transform().GetChild(i).localRotation(), Engine::IdentityRotation()) << "piece " << i << " did not spin";
    }
    // 150 frames are 2.5 s on top of the first second, so 3.5 s covers the three-second life with
    // some slack.
    for (int i = 0; i < 150 && root; ++i) Frame();
    EXPECT_FALSE(root) << "the debris outlived its three seconds";
}

}  // namespace
