#include <App/SceneLookup.h>
#include <Engine/Runtime.h>
#include <Engine/Scene.h>
#include <Engine/SceneObject.h>
#include <gtest/gtest.h>

namespace {

class Marker final : public Engine::Behaviour {};

struct SceneLookupTest : ::testing::Test {
    Engine::Runtime runtime;
    App::SceneLookup<Marker> lookup;
    int built = 0;
    void SetUp() override {
        runtime.scenes().Register("Level", [this](Engine::Scene& scene) {
            scene.CreateObject("marker-" + std::to_string(++built)).AddComponent<Marker>();
        });
    }
    void Load() {
        runtime.scenes().LoadSceneAsync("Level", Engine::LoadSceneMode::Single);
        runtime.RunFrame(1.f / 60);
    }
};

// What it hands out must always be what a fresh search would find: the same object while it lasts,
// the new scene's once the old one is gone, none while the only one is switched off.
TEST_F(SceneLookupTest, FollowsTheSceneWhereAFreshSearchWould) {
    EXPECT_EQ(lookup.Find(runtime), nullptr);
    Load();
    Marker* first = lookup.Find(runtime);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, runtime.FindObjectOfType<Marker>());
    EXPECT_EQ(lookup.Find(runtime), first);

    first->sceneObject().SetActive(false);
    EXPECT_EQ(lookup.Find(runtime), nullptr) << "a switched-off behaviour is not found";
    first->sceneObject().SetActive(true);
    EXPECT_EQ(lookup.Find(runtime), first);

    Load();  // the scene again, in place of the old one
    runtime.RunFrame(1.f / 60);
    ASSERT_EQ(built, 2);
    Marker* second = lookup.Find(runtime);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second, runtime.FindObjectOfType<Marker>());
    EXPECT_EQ(second->sceneObject().name(), "marker-2") << "never the destroyed scene's object";

    runtime.Destroy(second->sceneObject());
    runtime.RunFrame(1.f / 60);
    EXPECT_EQ(lookup.Find(runtime), nullptr);
}

}  // namespace
