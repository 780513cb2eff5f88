// Many colliders going in the same frame (a scene unloading, most of a row destroyed, a few of it):
// afterwards casts meet exactly the colliders that stayed, those go on moving and being found, new
// ones are found, and a body asleep on one that went falls.

#include <functional>
#include <string>
#include <vector>

#include "PhysicsFixture.h"

using namespace Engine;
using namespace PhysicsTesting;

namespace {

constexpr int kBoxes = 120;
constexpr float kSpacing = 3.f;
const Vector3 kDown(0.f, -1.f, 0.f);

struct LeavingCase {
    const char* what;
    std::function<bool(int)> leaves;
};

std::ostream& operator<<(std::ostream& out, const LeavingCase& c) { return out << c.what; }

struct ManyCollidersLeavingTest : PhysicsTest, ::testing::WithParamInterface<LeavingCase> {
    // What a cast straight down over the box at index i meets first, if anything.
    std::string HitBelow(int i, float fromHeight) {
        const auto hits = Physics::SphereCastAll(Vector3(static_cast<float>(i) * kSpacing, fromHeight, 0.f), 0.2f,
                                                 kDown, 40.f);
        return hits.empty() ? std::string() : hits.front().collider->sceneObject().name();
    }
};

TEST_P(ManyCollidersLeavingTest, CastsMeetExactlyTheCollidersThatStay) {
    const auto& leaves = GetParam().leaves;
    std::vector<SceneObject*> row;
    for (int i = 0; i < kBoxes; ++i)
        row.push_back(&Box("box" + std::to_string(i), Vector3(static_cast<float>(i) * kSpacing, 0.f, 0.f), Vector3(1.f)).sceneObject());
    // A crate comes to rest on box 10.
    SceneObject& crate = Object("crate", Vector3(10.f * kSpacing, 1.f, 0.f));
    crate.AddComponent<BoxCollider>().SetSize(Vector3(0.8f));
    auto& body = crate.AddComponent<Rigidbody>();
    Steps(200);
    ASSERT_TRUE(body.IsSleeping());

    for (int i = 0; i < kBoxes; ++i) {
        if (leaves(i)) Destroy(*row[i]);
    }
    Steps(1);
    for (int i = 0; i < kBoxes; ++i) {
        if (i == 10) continue;  // the crate may still be there, or falling
        EXPECT_EQ(HitBelow(i, 10.f), leaves(i) ? "" : "box" + std::to_string(i)) << "box " << i;
    }
    Steps(60);
    if (leaves(10)) {
        EXPECT_LT(crate.transform().position().y, -1.f) << "the crate fell when its box went";
    } else {
        EXPECT_NEAR(crate.transform().position().y, 0.9f, 0.05f) << "the crate stayed on its box";
    }

    // The boxes that stayed move up, and are found where they went.
    for (int i = 0; i < kBoxes; ++i) {
        if (!leaves(i) && i != 10) row[i]->transform().SetPosition(Vector3(static_cast<float>(i) * kSpacing, 20.f, 0.f));
    }
    Steps(3);
    // New boxes where the ones that went were.
    for (int i = 0; i < kBoxes; ++i) {
        if (leaves(i)) Box("new" + std::to_string(i), Vector3(static_cast<float>(i) * kSpacing, 5.f, 0.f), Vector3(1.f));
    }
    Steps(3);
    for (int i = 0; i < kBoxes; ++i) {
        if (i == 10) continue;
        EXPECT_EQ(HitBelow(i, 30.f), (leaves(i) ? "new" : "box") + std::to_string(i)) << "box " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Leaving, ManyCollidersLeavingTest,
    ::testing::Values(LeavingCase{"all", [](int) { return true; }},
                      LeavingCase{"all but a few", [](int i) { return i % 37 != 5; }},
                      LeavingCase{"half", [](int i) { return i % 2 == 0; }},
                      LeavingCase{"a few", [](int i) { return i % 25 == 10; }}),
    [](const auto& info) {
        std::string name = info.param.what;
        for (char& c : name) {
            if (c == ' ') c = '_';
        }
        return name;
    });

// A whole scene of colliders unloads while the colliders of another scene stay and keep working.
TEST_F(PhysicsTest, AScenesCollidersLeaveWithItAndTheOtherScenesStay) {
    runtime.scenes().Register("City", [](Scene& city) {
        for (int i = 0; i < 300; ++i) {
            SceneObject& box = city.CreateObject("city" + std::to_string(i));
            box.transform().SetPosition(Vector3(static_cast<float>(i % 20) * 4.f, 0.f, static_cast<float>(i / 20) * 4.f));
            box.AddComponent<BoxCollider>().SetSize(Vector3(2.f));
        }
    });
    Box("floor", Vector3(0.f, -10.f, 0.f), Vector3(200.f, 1.f, 200.f));
    for (int round = 0; round < 2; ++round) {
        runtime.scenes().LoadSceneAsync("City");
        Steps(3);
        auto hits = Physics::SphereCastAll(Vector3(8.f, 10.f, 8.f), 0.5f, kDown, 40.f);
        ASSERT_EQ(hits.size(), 2u) << "round " << round;
        EXPECT_EQ(hits[0].collider->sceneObject().name(), "city42");
        runtime.scenes().UnloadSceneAsync("City");
        Steps(2);
        hits = Physics::SphereCastAll(Vector3(8.f, 10.f, 8.f), 0.5f, kDown, 40.f);
        ASSERT_EQ(hits.size(), 1u) << "round " << round;
        EXPECT_EQ(hits[0].collider->sceneObject().name(), "floor");
    }
    EXPECT_EQ(Physics::World::Current().colliderCount(), 1u);
}

// A large scene goes (its Bullet memory is freed on another thread) while a crate sleeps on one of
// its boxes and the floor of another scene stays: the crate falls onto the floor, casts never meet a
// box that went, and the scene comes back whole, again and again.
TEST_F(PhysicsTest, ACrateAsleepOnALargeSceneThatGoesFallsAndTheSceneComesBackWhole) {
    constexpr int kCityBoxes = 600;
    runtime.scenes().Register("City", [](Scene& city) {
        for (int i = 0; i < kCityBoxes; ++i) {
            SceneObject& box = city.CreateObject("city" + std::to_string(i));
            box.transform().SetPosition(Vector3(static_cast<float>(i % 30) * 4.f, 0.f, static_cast<float>(i / 30) * 4.f));
            box.AddComponent<BoxCollider>().SetSize(Vector3(2.f));
        }
    });
    Box("floor", Vector3(0.f, -10.f, 0.f), Vector3(400.f, 1.f, 400.f));
    for (int round = 0; round < 3; ++round) {
        runtime.scenes().LoadSceneAsync("City");
        Steps(2);
        SceneObject& crate = Object("crate", Vector3(8.f, 1.6f, 8.f));
        crate.AddComponent<BoxCollider>().SetSize(Vector3(1.f));
        auto& body = crate.AddComponent<Rigidbody>();
        Steps(200);
        ASSERT_TRUE(body.IsSleeping()) << "round " << round;
        ASSERT_NEAR(crate.transform().position().y, 1.5f, 0.05f) << "round " << round;
        // Every box of the city is met where it stands.
        for (int i = 0; i < kCityBoxes; i += 37) {
            const Vector3 over(static_cast<float>(i % 30) * 4.f, 5.f, static_cast<float>(i / 30) * 4.f);
            const auto hits = Physics::SphereCastAll(over, 0.2f, kDown, 8.f);
            ASSERT_EQ(hits.size(), 1u) << "round " << round << ", box " << i;
            EXPECT_EQ(hits[0].collider->sceneObject().name(), "city" + std::to_string(i));
        }

        runtime.scenes().UnloadSceneAsync("City");
        Steps(1);
        const auto hits = Physics::SphereCastAll(Vector3(20.f, 5.f, 20.f), 0.5f, kDown, 40.f);
        ASSERT_EQ(hits.size(), 1u) << "round " << round;
        EXPECT_EQ(hits[0].collider->sceneObject().name(), "floor");
        Steps(90);
        EXPECT_NEAR(crate.transform().position().y, -9.f, 0.05f) << "round " << round << ": the crate fell to the floor";
        Destroy(crate);
        Steps(1);
    }
    EXPECT_EQ(Physics::World::Current().colliderCount(), 1u);
}

}  // namespace
