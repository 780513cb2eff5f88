// Many colliders coming in the same frame (a scene loading, or loading in place of the one that
// goes): casts find every one of them and none of those that went, and bodies meet them at once, even
// a body asleep where one of them appears.

#include <string>

#include "PhysicsFixture.h"

using namespace Engine;
using namespace PhysicsTesting;

namespace {

constexpr int kCityBoxes = 400;
const Vector3 kDown(0.f, -1.f, 0.f);

Vector3 CityPlace(int i, float shift) {
    return Vector3(static_cast<float>(i % 20) * 4.f + shift, 0.f, static_cast<float>(i / 20) * 4.f + 20.f);
}

struct ManyCollidersArrivingTest : PhysicsTest {
    int loads = 0;
    float ShiftOf(int load) const { return load % 2 == 0 ? 0.f : 2.f; }
    void SetUp() override {
        // Each load of the city stands 2 units to the side of the one before.
        runtime.scenes().Register("City", [this](Scene& city) {
            const float shift = ShiftOf(loads++);
            for (int i = 0; i < kCityBoxes; ++i) {
                SceneObject& box = city.CreateObject("city" + std::to_string(i));
                box.transform().SetPosition(CityPlace(i, shift));
                box.AddComponent<BoxCollider>().SetSize(Vector3(1.f));
            }
        });
    }
    // The name of what a thin cast straight down at p meets first, if anything.
    std::string Below(Vector3 p) {
        const auto hits = Physics::SphereCastAll(p + Vector3(0.f, 5.f, 0.f), 0.1f, kDown, 10.f);
        return hits.empty() ? std::string() : hits.front().collider->sceneObject().name();
    }
};

TEST_F(ManyCollidersArrivingTest, ASceneLoadedInPlaceOfItselfIsFoundWhereItIsNow) {
    runtime.scenes().LoadSceneAsync("City");
    Steps(2);
    for (int load = 1; load < 4; ++load) {
        runtime.scenes().LoadSceneAsync("City", LoadSceneMode::Single);
        Steps(1);  // the old city goes and the new one comes in the same frame
        for (int i = 0; i < kCityBoxes; i += 7) {
            EXPECT_EQ(Below(CityPlace(i, ShiftOf(load))), "city" + std::to_string(i)) << "load " << load << ", box " << i;
            EXPECT_EQ(Below(CityPlace(i, ShiftOf(load - 1))), "") << "load " << load << ", box " << i << " of before";
        }
    }
    EXPECT_EQ(Physics::World::Current().colliderCount(), static_cast<std::size_t>(kCityBoxes));
}

// Without gravity nothing moves the body when it is woken: only the pair that the new box makes with
// it lets the two meet.
TEST_F(ManyCollidersArrivingTest, ABodyAsleepWhereABoxOfTheSceneAppearsIsPushedOut) {
    Physics::SetGravity(Vector3(0.f));
    const Vector3 spot = CityPlace(0, 0.f) + Vector3(0.f, 0.3f, 0.f);  // inside box 0 of the first load
    SceneObject& crate = Object("crate", spot);
    crate.AddComponent<BoxCollider>().SetSize(Vector3(0.6f));
    auto& body = crate.AddComponent<Rigidbody>();
    Steps(150);
    ASSERT_TRUE(body.IsSleeping());

    runtime.scenes().LoadSceneAsync("City");
    Steps(120);
    EXPECT_GT(glm::length(crate.transform().position() - spot), 0.3f)
        << "the box that appeared around the crate pushes it out";
}

}  // namespace
