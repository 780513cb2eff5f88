/*
 * Checks that a wandering object drifts around a centre, that the centre follows moves made by
 * others, and that wandering can be stopped and started again. Each test builds a scene with one
 * object carrying a mover and the wanderer, then steps frames of 1/60 s and compares the object's
 * pose with the centre the wanderer reports. The mover stands for outside code and acts for a
 * single frame. The random generator is seeded in the scene's constructor, so a run can be
 * repeated.
 */
#include <Brisendo.Utils/WanderAround.h>
#include <Engine/Random.h>
#include <Engine/Runtime.h>
#include <Engine/Scene.h>
#include <Engine/SceneObject.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

using Brisendo::Utils::WanderAround;
using Engine::Vector3;
constexpr float kFrame = 1.f / 60;

// Something else that moves the object during the frame's update, before the wander runs.
class Mover : public Engine::Behaviour {
public:
    std::function<void(Engine::Transform&)> once;
    void Update() override {
        if (once) {
            // The function is cleared after its call, so a move set by a test happens in one frame
            // and is not repeated in the next.
            once(transform());
            once = nullptr;
        }
    }
};

struct WanderScene {
    Engine::Runtime runtime;
    Engine::SceneObject& object = runtime.scenes().persistentScene().CreateObject("wanderer");
    Mover& mover = object.AddComponent<Mover>();
    WanderAround* wander = nullptr;

    // The start pose is set before the wanderer wakes, because it works out its centre from the
    // pose it finds. Its own fields are set while waking is held back, so that it starts with
    // them.
    explicit WanderScene(Vector3 start, bool working = true) {
        Engine::Random::InitState(5);
        object.transform().SetLocalPosition(start);
        object.transform().SetLocalEulerAngles({10.f, 20.f, 0.f});
        runtime.SuspendAwake();
        wander = &object.AddComponent<WanderAround>();
        wander->TimeScale = 1.f;  // livelier than the default, so that a few seconds show the drift
        wander->isWorking = working;
        runtime.ResumeAwake();
    }
    Vector3 position() const { return object.transform().localPosition(); }
};

// Degrees between two rotations (precise near zero too, unlike the arc cosine of their dot product).
float AngleBetween(const Engine::Quaternion& a, const Engine::Quaternion& b) {
    // This is the turn that leads from a to b. Its w is the cosine of half the angle and its x, y,
    // z have the length of the sine. For a 90 degree turn both are about 0.707, atan2 gives 45
    // degrees, and doubling gives 90. The absolute value of w makes a quaternion and its negative,
    // which are the same rotation, give the same angle.
    const Engine::Quaternion d = glm::inverse(a) * b;
    return glm::degrees(2.f * std::atan2(glm::length(Vector3(d.x, d.y, d.z)), std::abs(d.w)));
}

TEST(WanderAroundTest, DriftsAroundItsCentreWithinTheAmplitudes) {
    WanderScene scene({1.f, 2.f, 3.f});
    const Vector3 centre = scene.wander->OriginalPosition();
    const Vector3 centreAngles = scene.wander->OriginalRotation();
    // The start pose is one point of the drift around the centre.
    for (int k = 0; k < 3; ++k) EXPECT_LE(std::abs(Vector3(1.f, 2.f, 3.f)[k] - centre[k]), 0.2f + 1e-5f);

    Vector3 lowest = scene.position();
    Vector3 highest = scene.position();
    float largestTurn = 0.f;
    // 600 frames are ten seconds of drift.
    for (int i = 0; i < 600; ++i) {
        scene.runtime.RunFrame(kFrame);
        const Vector3 p = scene.position();
        for (int k = 0; k < 3; ++k) {
            ASSERT_LE(std::abs(p[k] - centre[k]), 0.2f + 1e-5f) << "axis " << k << " frame " << i;
            lowest[k] = std::min(lowest[k], p[k]);
            highest[k] = std::max(highest[k], p[k]);
        }
        const float turn = AngleBetween(scene.object.transform().localRotation(), Engine::FromEulerDegrees(centreAngles));
        // The turns allowed per axis are 7, 5 and 7 degrees; taken together they give the square
        // root of 123, about 11.1 degrees, plus a small margin.
        ASSERT_LE(turn, std::sqrt(7.f * 7.f + 5.f * 5.f + 7.f * 7.f) + 0.1f) << "frame " << i;
        largestTurn = std::max(largestTurn, turn);
    }
    EXPECT_EQ(scene.wander->OriginalPosition(), centre) << "nothing else moved it, so the centre stays";
    // An object that stood still would pass the limits above, so each axis must also cover some
    // distance and the turn must be noticeable.
    for (int k = 0; k < 3; ++k) EXPECT_GT(highest[k] - lowest[k], 0.02f) << "axis " << k << " never moved";
    EXPECT_GT(largestTurn, 0.5f);
}

TEST(WanderAroundTest, FollowsAnObjectMovedOrTurnedBySomethingElse) {
    WanderScene scene({0.f, 0.f, 0.f});
    for (int i = 0; i < 30; ++i) scene.runtime.RunFrame(kFrame);
    const Vector3 centre = scene.wander->OriginalPosition();
    const Vector3 angles = scene.wander->OriginalRotation();

    scene.mover.once = [](Engine::Transform& t) { t.SetLocalPosition(t.localPosition() + Vector3(10.f, 0.f, -4.f)); };
    // Worked out before the frame runs, from the same position the mover will read, since nothing
    // moves the object in between.
    const Vector3 expectedMoved = scene.position() + Vector3(10.f, 0.f, -4.f);
    scene.runtime.RunFrame(kFrame);
    // The frame of the move keeps the moved pose; the centre moves with it.
    EXPECT_NEAR(scene.position().x, expectedMoved.x, 1e-4f);
    EXPECT_NEAR(scene.position().z, expectedMoved.z, 1e-4f);
    const Vector3 shift = scene.wander->OriginalPosition() - centre;
    // The centre is inferred from the moved pose, so it is compared with a tolerance instead of
    // exactly.
    EXPECT_NEAR(shift.x, 10.f, 0.05f);
    EXPECT_NEAR(shift.y, 0.f, 0.05f);
    EXPECT_NEAR(shift.z, -4.f, 0.05f);

    for (int i = 0; i < 120; ++i) {
        scene.runtime.RunFrame(kFrame);
        for (int k = 0; k < 3; ++k) {
            ASSERT_LE(std::abs(scene.position()[k] - scene.wander->OriginalPosition()[k]), 0.2f + 1e-5f);
        }
    }
    // Compared with the centre from before the move, so a small error added in every frame would
    // show up here.
    EXPECT_NEAR(scene.wander->OriginalPosition().x, centre.x + 10.f, 0.05f) << "the centre does not creep";

    scene.mover.once = [](Engine::Transform& t) {
        // The quarter turn is multiplied on the left, so it is made about the parent's vertical
        // axis, not the object's already tilted one.
        t.SetLocalRotation(Engine::FromEulerDegrees({0.f, 90.f, 0.f}) * t.localRotation());
    };
    scene.runtime.RunFrame(kFrame);
    const Vector3 turned = scene.wander->OriginalRotation();
    // The centres are compared as rotations, because different Euler angles can describe the same
    // turn.
    EXPECT_GT(AngleBetween(Engine::FromEulerDegrees(turned), Engine::FromEulerDegrees(angles)), 80.f);
    for (int i = 0; i < 120; ++i) scene.runtime.RunFrame(kFrame);
    EXPECT_EQ(scene.wander->OriginalRotation(), turned) << "an unturned object keeps its centre";
}

TEST(WanderAroundTest, StopsWhenNotWorkingAndStartsAgainFromWhereItIs) {
    WanderScene scene({1.f, 1.f, 1.f}, false);
    const Vector3 start = scene.position();
    for (int i = 0; i < 60; ++i) scene.runtime.RunFrame(kFrame);
    EXPECT_EQ(scene.position(), start);

    // Moved while the wanderer is idle, so the new centre must come from the pose at
    // StartWandering, not from the one at waking.
    scene.object.transform().SetLocalPosition({5.f, 5.f, 5.f});
    scene.wander->StartWandering();
    EXPECT_TRUE(scene.wander->isWorking);
    for (int k = 0; k < 3; ++k) EXPECT_LE(std::abs(scene.wander->OriginalPosition()[k] - 5.f), 0.2f + 1e-5f);
    for (int i = 0; i < 60; ++i) scene.runtime.RunFrame(kFrame);
    EXPECT_NE(scene.position(), Vector3(5.f));

    scene.wander->StopWandering();
    // Read straight after the stop, so not even one more step of drift is allowed.
    const Vector3 stopped = scene.position();
    for (int i = 0; i < 60; ++i) scene.runtime.RunFrame(kFrame);
    EXPECT_EQ(scene.position(), stopped);
}

}  // namespace
