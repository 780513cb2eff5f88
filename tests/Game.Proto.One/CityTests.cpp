/*
 * Builds the city of background boxes and checks its layout rules: count, depth, sideways spread,
 * size, footing and shadows. One test lets a loaded scene's creator do the building from the
 * global random state; the other calls Build directly with explicit random sources to compare
 * seeds. Both read the result back through Boxes(), which turns the scene's root objects into
 * plain values in scene order.
 */
#include <Engine/Random.h>
#include <Engine/Rendering/MeshRenderer.h>
#include <Engine/Runtime.h>
#include <Engine/Scene.h>
#include <Engine/SceneObject.h>
#include <Game.Proto.One/CityCreator.h>
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <vector>

namespace {

using Game::Proto::One::CityCreator;

// A copy of what the tests compare, free of pointers into the scene.
struct Box {
    Engine::Vector3 position;
    Engine::Vector3 scale;
    bool castShadows;
};

struct City : ::testing::Test {
    Engine::Runtime runtime;

    Engine::Scene& Load(float groundY) {
        runtime.scenes().Register("City", [groundY](Engine::Scene& s) {
            Engine::SceneObject& creator = s.CreateObject("CityCreator");
            creator.transform().SetPosition({3.f, groundY, -7.f});  // only its height counts
            creator.AddComponent<CityCreator>();
        });
        auto loading = runtime.scenes().LoadSceneAsync("City");
        for (int i = 0; i < 10 && !loading->isDone(); ++i) Frame();
        Engine::Scene* scene = runtime.scenes().GetSceneByName("City");
        // Throws because googletest's fatal assertions work just in functions that return void,
        // and this one returns a reference.
        if (scene == nullptr) throw std::runtime_error("the scene did not load");
        Frame();
        return *scene;
    }
    void Frame() { runtime.RunFrame(runtime.time().fixedDeltaTime); }

    // The creator is a root object too, but it has no mesh renderer and is skipped. The order of
    // the roots is kept, and the seed test relies on it.
    static std::vector<Box> Boxes(const Engine::Scene& scene) {
        std::vector<Box> boxes;
        for (Engine::SceneObject* root : scene.GetRootObjects()) {
            auto* renderer = root->GetComponent<Engine::MeshRenderer>();
            if (renderer == nullptr) continue;
            EXPECT_EQ(renderer->mesh(), Engine::PrimitiveType::Box);
            boxes.push_back({root->transform().position(), root->transform().localScale(), renderer->castShadows()});
        }
        return boxes;
    }
};

// False for a value that is not a number, since that equals nothing. Infinity would pass, so
// callers also check a range.
bool Whole(float value) { return std::floor(value) == value; }

TEST_F(City, FiveThousandBoxesLaidOutByDepthWithShadowsOnlyOnTheTallOnes) {
    // A fixed seed makes the shares measured below the same on each run.
    Engine::Random::InitState(1234);
    const float ground = -300.f;
    const std::vector<Box> boxes = Boxes(Load(ground));
    ASSERT_EQ(boxes.size(), 5000u);

    int nearBoxes = 0, nearTall = 0, farBoxes = 0, farTall = 0;
    for (const Box& b : boxes) {
        const float d = b.position.z;
        ASSERT_TRUE(Whole(d) && d >= 0.f && d < 10000.f) << d;
        // The half width allowed grows with depth: 200 at depth 0, 1350 at 5000, nearly 2500 at
        // the far end. The small tolerance below allows for float rounding.
        const float spread = 200.f + 2300.f * d / 10000.f;
        EXPECT_LE(std::fabs(b.position.x), spread + 1e-3f) << "depth " << d;
        const float h = b.scale.y;
        ASSERT_TRUE(Whole(h) && h >= 5.f && h < 150.f) << h;
        const bool tall = h >= 25.f;
        EXPECT_EQ(b.castShadows, tall) << "height " << h;
        // A box's position is its centre, so one of height 30 on ground at -300 has y = -285.
        EXPECT_FLOAT_EQ(b.position.y, ground + h / 2.f) << "every box stands on the ground";
        for (const float side : {b.scale.x, b.scale.z}) EXPECT_TRUE(Whole(side) && side >= 15.f && side < 40.f) << side;
        if (d < 500.f) ++nearBoxes, nearTall += tall;
        if (d >= 5000.f) ++farBoxes, farTall += tall;
    }
    // Tall with chance (0.85 - 0.8 t)^6: about 0.35 over the first 500 units, under 0.01 beyond half way.
    ASSERT_GT(nearBoxes, 150);
    EXPECT_NEAR(static_cast<double>(nearTall) / nearBoxes, 0.35, 0.1);
    ASSERT_GT(farBoxes, 2000);
    EXPECT_LT(static_cast<double>(farTall) / farBoxes, 0.01);

    Frame();
    Frame();
    // Further frames must not make the creator build a second set.
    EXPECT_EQ(Boxes(*runtime.scenes().GetSceneByName("City")).size(), 5000u) << "built once";
}

TEST_F(City, TheSameSeedBuildsTheSameCity) {
    Engine::Scene& scene = runtime.scenes().persistentScene();
    Engine::RandomSource first(99), second(99), other(100);
    // The three builds add to the same scene, so boxes 0 to 4999 come from the first source, 5000
    // to 9999 from the second with the same seed, and the last 5000 from the other.
    CityCreator::Build(scene, 0.f, first);
    CityCreator::Build(scene, 0.f, second);
    CityCreator::Build(scene, 0.f, other);
    const std::vector<Box> boxes = Boxes(scene);
    ASSERT_EQ(boxes.size(), 15000u);
    int same = 0, sameAsOther = 0;
    for (std::size_t i = 0; i < 5000; ++i) {
        same += boxes[i].position == boxes[i + 5000].position && boxes[i].scale == boxes[i + 5000].scale;
        sameAsOther += boxes[i].position == boxes[i + 10000].position;
    }
    EXPECT_EQ(same, 5000);
    // A few boxes may land on the same spot by chance, so the limit is not zero.
    EXPECT_LT(sameAsOther, 10) << "another seed, another city";
}

}  // namespace
